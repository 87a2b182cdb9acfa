# shellcheck shell=bash
# Sourced by .ci/lib/release.sh (so by every script that sources it): the
# tables of .ci/data as the bash scripts of .ci read them, by their columns'
# names, as .ci/lib/data.py reads them for the Python ones: tab-separated,
# comments (#) before or among the rows, one header line, "-" for an empty
# field. A fault of a table fails, saying "FILE:LINE: expected ..., found
# ..." on standard error.
# shellcheck disable=SC2034 # data_dir is read by the scripts that source this
data_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../data" && pwd)

# data_columns NAME COLUMN...: each row of $data_dir/NAME.tsv as its
# fields of the COLUMNs, in that order, tab-separated; the COLUMN "line"
# is the row's line number, as data.py gives it. Fails where the header
# has no COLUMN, or a row has not as many fields as the header.
data_columns() {
    local file=$data_dir/$1.tsv
    shift
    [[ -r $file ]] || { echo "$file: expected a table, found none" >&2; return 1; }
    awk -F'\t' -v OFS='\t' -v file="$file" -v wanted="$*" '
        /^#/ { next }
        !header++ {
            for (i = 1; i <= NF; i++) at[$i] = i
            at["line"] = "line"; fields = NF; count = split(wanted, names, " ")
            columns = $0; gsub(/\t/, ", ", columns)
            for (j = 1; j <= count; j++) if (!(names[j] in at)) {
                printf "%s:%d: expected a column %s, found %s\n", file, FNR, names[j], columns >"/dev/stderr"
                failed = 1; exit 1
            }
            next
        }
        NF != fields {
            printf "%s:%d: expected %d tab-separated fields (%s), found %d\n", file, FNR, fields, columns, NF >"/dev/stderr"
            failed = 1; exit 1
        }
        {
            out = ""
            for (j = 1; j <= count; j++) out = out (j > 1 ? OFS : "") (at[names[j]] == "line" ? FNR : $at[names[j]])
            print out
        }
        END {
            if (!failed && !header) { printf "%s: expected a header line, found none\n", file >"/dev/stderr"; exit 1 }
        }' "$file"
}

# data_column NAME COLUMN: the number of COLUMN among the fields of
# $data_dir/NAME.tsv, for a script that edits that field of a copy; fails
# as data_columns does where the header has none.
data_column() {
    local file=$data_dir/$1.tsv
    data_columns "$1" "$2" >/dev/null || return 1
    awk -F'\t' -v name="$2" '/^#/ { next } { for (i = 1; i <= NF; i++) if ($i == name) print i; exit }' "$file"
}
