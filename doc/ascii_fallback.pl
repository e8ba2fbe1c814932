#!/usr/bin/perl
# Gives every line of a troff manual page that holds Japanese text a second,
# ASCII form, for the terminals that show no Japanese (the POSIX locale, where
# man formats for the ascii device):
#   ascii_fallback.pl IN OUT
# The page's source writes a Japanese caption with its English gloss after it,
# as "**ﾌｧｲﾙ** (File)" or "**言語 / Language**"; the ASCII form keeps the
# gloss alone ("File", "Language"). A line that keeps other Japanese text
# fails the build, as it would be lost on those terminals.
use strict;
use warnings;

my ($in, $out) = @ARGV;
die "usage: ascii_fallback.pl IN OUT\n" unless defined $out;
open(my $src, '<:raw', $in) or die "ascii_fallback.pl: $in: $!\n";
my @page;
my $status = 0;
while (my $line = <$src>) {
  if ($line !~ /[\x80-\xff]/) {
    push @page, $line;
    next;
  }
  my $ascii = $line;
  # A styled caption followed by its gloss: \fBﾌｧｲﾙ\fP (File) -> \fBFile\fP
  $ascii =~ s/\\f([BIR])[\x80-\xff]+\\fP \(([^)]*)\)/\\f$1$2\\fP/g;
  # A caption written beside its gloss: 言語 / Language -> Language
  $ascii =~ s/[\x80-\xff]+ \/ //g;
  if ($ascii =~ /[\x80-\xff]/) {
    print STDERR "ascii_fallback.pl: $in:$.: Japanese text without an English gloss: $line";
    $status = 1;
  }
  # groff names the output device in the string .T: utf8 shows the Japanese.
  push @page, ".ie '\\*[.T]'utf8' \\{\\\n", $line, ".\\}\n", ".el \\{\\\n", $ascii, ".\\}\n";
}
close($src);
exit $status if $status;
open(my $dst, '>:raw', $out) or die "ascii_fallback.pl: $out: $!\n";
print $dst @page;
close($dst) or die "ascii_fallback.pl: $out: $!\n";
