"""The tables of .ci/data as the Python scripts of .ci read them: tab-separated,
comments (#) before or among the rows, one header line, "-" for an empty field.
Imported by .ci/docs/generate, .ci/known-bads and .ci/release/notices."""


class Failure(Exception):
    """A fault of the data or of what is held to it, said as "FILE:LINE: expected
    ..., found ..."."""


def table(path):
    """The rows of a .ci/data table as dicts, each with its line number
    under "line"; comments (#) and the header are not rows."""
    rows, header = [], None
    with open(path, newline="", encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if header is None:
                header = fields
                continue
            if len(fields) != len(header):
                raise Failure(
                    f"{path}:{number}: expected {len(header)} tab-separated fields "
                    f"({', '.join(header)}), found {len(fields)}"
                )
            row = dict(zip(header, ("" if v == "-" else v for v in fields)))
            row["line"] = number
            rows.append(row)
    if header is None:
        raise Failure(f"{path}: expected a header line, found none")
    return header, rows
