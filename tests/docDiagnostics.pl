#!/usr/bin/perl
# Holds what the docs say the programs print when a run fails against what
# they print: each DOC (a manual page's source, or a Markdown file) shows
# diagnostics, and each must be a row of TABLE (tests/diagnostics) whose
# command, run by sh with the folders of PROGRAM_PATH (a PATH of its own)
# first on PATH, writes that line on standard error, with TEXT and REASON
# as the row gives them, and nothing else. A page's diagnostics are the tags (.B or .BI after .TP
# or .TQ) of its DIAGNOSTICS section; a Markdown file's are its code spans
# and indented lines that begin with a program's name and a colon.
# Fails with one line for each diagnostic that no row gives, each row that
# no DOC shows, each command that writes another line (or more than the
# line), and each skipped row that has a command (a skip is for a line that
# no command gives).
#
#   perl tests/docDiagnostics.pl TABLE PROGRAM_PATH DOC...
use strict;
use warnings;

@ARGV >= 3 or die "usage: docDiagnostics.pl TABLE PROGRAM_PATH DOC...\n";
my ($table, $programs, @docs) = @ARGV;
my $failed = 0;
sub fault { print STDERR "$_[0]\n"; $failed = 1 }

# roff's words as the page shows them: the escapes that the pages use, and
# the .B and .BI arguments run together.
sub roff_text {
    my $t = shift;
    $t =~ s/\\\(aq/'/g;
    $t =~ s/\\-/-/g;
    $t =~ s/\\\(rs|\\e/\\/g;
    return $t;
}
sub roff_words {
    my $args = shift;
    my @words;
    push @words, defined $1 ? $1 : $2 while $args =~ /\G\s*(?:"((?:[^"\\]|\\.)*)"|(\S+))/gc;
    return roff_text(join "", @words);
}

# The diagnostics that DOC shows, each as [line, where].
sub shown {
    my $doc = shift;
    open my $in, "<", $doc or die "$doc: $!\n";
    my @lines = <$in>;
    my @found;
    if ($doc =~ /\.md$/) {
        my $fenced = 0;
        for my $i (0 .. $#lines) {
            my $line = $lines[$i];
            $fenced = !$fenced if $line =~ /^\s*```/;
            if ($line =~ /^(?: {4,}|\t)((?:rangescan|tagreport): .*?)\s*$/) {
                push @found, [$1, "$doc:" . ($i + 1)];
                next;
            }
            push @found, [$1, "$doc:" . ($i + 1)] while $line =~ /`((?:rangescan|tagreport): [^`]*)`/g;
        }
        return @found;
    }
    my $section = "";
    for my $i (0 .. $#lines) {
        $section = $1 if $lines[$i] =~ /^\.SH\s+"?([^"\n]*)/;
        next unless $section eq "DIAGNOSTICS" && $i > 0 && $lines[$i - 1] =~ /^\.T[PQ]\s*$/;
        push @found, [roff_words($1), "$doc:" . ($i + 1)] if $lines[$i] =~ /^\.BI?\s+(.*)$/;
    }
    @found or fault("$doc: no diagnostic under DIAGNOSTICS");
    return @found;
}

# The rows: line => {command, values, skip}.
open my $rows_in, "<", $table or die "$table: $!\n";
my (%rows, $current);
while (my $line = <$rows_in>) {
    chomp $line;
    next if $line =~ /^(#|\s*$)/;
    if ($line !~ /^\s/) {
        $current = $line;
        $rows{$current} = {values => {}};
    } elsif ($line =~ /^\s+skip: (.*)$/) {
        $rows{$current}{skip} = $1;
    } elsif ($line =~ /^\s+(TEXT|REASON)=(.*)$/) {
        $rows{$current}{values}{$1} = $2;
    } elsif ($line =~ /^\s+(.*)$/) {
        $rows{$current}{command} = $1;
    }
}

$ENV{PATH} = "$programs:$ENV{PATH}";
my (%seen, $ran);
for my $doc (@docs) {
    for my $shown (shown($doc)) {
        my ($line, $where) = @$shown;
        $seen{$line} = 1;
        fault("$where: '$line' is a diagnostic that no row of $table gives") unless $rows{$line};
    }
}
for my $line (sort keys %rows) {
    my $row = $rows{$line};
    if (!$seen{$line}) {
        fault("$table: '$line' is shown by none of @docs");
        next;
    }
    if (defined $row->{skip}) {
        # A skip stands for a line that no command gives; one with a
        # command would hide that command's run.
        if (defined $row->{command}) {
            fault("$table: '$line' is skipped, but has a command, which must run");
            next;
        }
        print "skipped: '$line': $row->{skip}\n";
        next;
    }
    defined $row->{command} or do { fault("$table: '$line' has no command"); next };
    (my $expected = $line) =~ s/\b(TEXT|REASON)\b/exists $row->{values}{$1} ? $row->{values}{$1} : $1/ge;
    $ran++;
    open my $run, "-|", "sh", "-c", "exec 2>&1 >/dev/null; $row->{command}" or die "sh: $!\n";
    my $written = do { local $/; <$run> } // "";
    close $run;
    if ($written ne "$expected\n") {
        chomp $written;
        fault("'$line': '$row->{command}' writes '$written', not '$expected'");
    }
}
print "$ran of the ", scalar(keys %seen), " diagnostics that the docs show are what the programs write\n" unless $failed;
exit $failed;
