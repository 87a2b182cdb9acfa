#include "programRow.h"

#include "testEmulator.h"

#include <gtest/gtest.h>

void PrintTo(const ProgramRow& row, std::ostream* os) { *os << row.name; }

void checkRun(const ProgramRow& row)
{
    if (row.skip != nullptr) {
        GTEST_SKIP() << row.skip;
    }
    if (row.heavier && testUnderEmulator) {
        GTEST_SKIP() << "an emulator's processor time is mostly its own start-up";
    }
    ProgramResult heavy;
    if (row.heavier) {
        heavy = runProgram(row.program, row.args, *row.heavier, row.setup);
        ASSERT_EQ(heavy.status, 0) << "the heavier run failed: " << heavy.err;
    }
    const ProgramResult r = runProgram(row.program, row.args, row.input, row.setup);
    EXPECT_EQ(r.out, platformLines(row.out));
    EXPECT_EQ(r.err, platformLines(row.err));
    EXPECT_EQ(r.status, row.status);
    if (row.heavier) {
        EXPECT_LT(r.cpu, heavy.cpu / 4)
            << "the run went on: " << r.cpu.count() << " us against the heavier run's "
            << heavy.cpu.count() << " us";
    }
}
