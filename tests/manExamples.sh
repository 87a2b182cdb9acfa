#!/bin/sh
# Runs every example of the manual page PAGE (its source, man/NAME.1.in)
# with the programs of PROGRAM_DIR first on PATH, and compares what they
# write with what the page shows, byte for byte:
# - each "$ COMMAND" line of an example block (.nf to .fi) in EXAMPLES, its
#   command in bold, is run by sh; the lines after it, up to the next "$"
#   line or the block's end, are the screen: what is typed there (in bold,
#   then Enter) is the command's standard input, and the screen without it
#   is its standard output and error, written in that order;
# - each ".B "INPUT"", "gives", ".BR "LINE" ." of the text is the page's
#   program (its .TH line's name) given INPUT on standard input, whose
#   standard error is LINE.
# Fails with one line for each example whose output differs.
#
#   tests/manExamples.sh PAGE PROGRAM_DIR
set -eu
[ $# -eq 2 ] || { echo 'usage: manExamples.sh PAGE PROGRAM_DIR' >&2; exit 2; }
page=$1
# The page's program, whose name its .TH line gives in capitals.
program=$(sed -n 's/^\.TH \([A-Z0-9_-]*\) .*/\1/p' "$page" | head -1 | tr '[:upper:]' '[:lower:]')
[ -n "$program" ] || { echo "manExamples.sh: $page has no .TH line that names its program" >&2; exit 2; }
PATH=$(cd "$2" && pwd):$PATH
export PATH
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The examples as files: N.command, N.input, N.expected and N.stream (both,
# or err), one set for each, numbered in the page's order.
perl -e '
    my ($page, $program, $dir) = @ARGV;
    open my $in, "<", $page or die "$page: $!\n";
    my @lines = <$in>;
    sub text { my $t = shift; $t =~ s/\\\(aq/\x27/g; $t =~ s/\\-/-/g; $t =~ s/\\\(rs|\\e/\\/g; $t }
    sub put { my ($name, $t) = @_; open my $o, ">", "$dir/$name" or die; print $o $t; close $o }
    my ($n, $section, $block, $open) = (0, "", 0, 0);
    my ($input, $screen);
    sub finish {
        return unless $open;
        put("$n.input", $input); put("$n.expected", $screen); put("$n.stream", "both");
        $open = 0;
    }
    for my $i (0 .. $#lines) {
        my $line = $lines[$i];
        $section = $1 if $line =~ /^\.SH\s+"?([^"\n]*)/;
        if ($section eq "EXAMPLES" && $line =~ /^\.nf/) { $block = 1; next }
        if ($block && $line =~ /^\.fi/) { finish(); $block = 0; next }
        if ($block) {
            next if $line =~ /^\./;
            if ($line =~ /^\$ \\fB(.*)\\fP$/) {
                finish();
                $n++; $open = 1; $input = ""; $screen = "";
                put("$n.command", text($1));
                next;
            }
            next unless $open;
            while ($line =~ s/\\fB(.*?)\\fP\n?//) { $input .= text($1) . "\n" }
            $screen .= text($line);
            next;
        }
        my ($typed) = $line =~ /^\.B "(.*)"$/;
        my ($message) = ($lines[$i + 2] // "") =~ /^\.BR "(.*)" \.$/;
        if (defined $typed && defined $message && ($lines[$i + 1] // "") eq "gives\n") {
            $n++;
            put("$n.command", $program); put("$n.input", text($typed));
            put("$n.expected", text($message) . "\n"); put("$n.stream", "err");
        }
    }
    $n or die "$page gives no example\n";
' "$page" "$program" "$scratch"

status=0
n=1
while [ -f "$scratch/$n.command" ]; do
    command=$(cat "$scratch/$n.command")
    if [ "$(cat "$scratch/$n.stream")" = both ]; then
        sh -c "$command" <"$scratch/$n.input" >"$scratch/$n.actual" 2>&1 || true
    else
        sh -c "$command" <"$scratch/$n.input" 2>"$scratch/$n.actual" >/dev/null || true
    fi
    if ! cmp -s "$scratch/$n.expected" "$scratch/$n.actual"; then
        echo "example $n of $page ($command): the output differs from the page:" >&2
        diff "$scratch/$n.expected" "$scratch/$n.actual" >&2 || true
        status=1
    fi
    n=$((n + 1))
done
echo "$((n - 1)) examples of $page give what the page shows"
exit "$status"
