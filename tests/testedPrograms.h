#ifndef TESTS_TESTEDPROGRAMS_H
#define TESTS_TESTEDPROGRAMS_H

// Which programs the process tables run. By default this build's, started
// under the words that testEmulator.h gives. With TESTED_PROGRAMS=FOLDER in
// the environment, the programs of the same names in FOLDER instead, linked
// statically elsewhere (a release's download), each started under the
// blank-separated words of TESTED_EMULATOR where that is set (qemu-user, for
// another machine's programs).

#include <string>
#include <vector>

// The program to run for path, one of this build's: path itself, or
// FOLDER's program of its name. Where FOLDER is no folder or lacks that
// program, says so in one line on standard error and ends the test
// program with status 2.
std::string testedPath(const std::string& path);

// The words that come before path on its command line: TESTED_EMULATOR's
// for a program of FOLDER, testEmulator's for any other.
std::vector<std::string> emulatorWords(const std::string& path);

// Whether the tested programs run under an emulator, valgrind among them.
bool testedUnderEmulator() noexcept;

// Whether they are FOLDER's static programs, which load no library.
bool testingStaticPrograms() noexcept;

#endif
