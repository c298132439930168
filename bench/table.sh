#!/bin/sh
# Prints the benchmark table: every row times two commands in turn (A B A B
# ...) in one hyperfine run, after one warm-up pair, and gives A/B of their
# minimum and median times. Memory rows give the peak resident size per
# input byte. BENCH_SCALE=small shrinks every size for a quick look.
# usage: bench/table.sh BUILD_DIR   (needs hyperfine, clingo, GNU time)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: table.sh BUILD_DIR}" && pwd)
vorn=$build/vorn eval=$build/vorn-eval
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

if [ "${BENCH_SCALE:-full}" = small ]; then S=10; else S=1; fi
gen() { "$here/gen-consistent.sh" "$@"; }

started=$(date +%s)
echo "Machine: $(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -n 1), $(nproc) cores," \
  "$(awk '/MemTotal/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo);" \
  "load average $(cut -d ' ' -f 1-3 /proc/loadavg) at the start; $(clingo --version | head -n 1)."
echo
echo "| row | measured at | A | B | A/B min | A/B median | runs |"
echo "|---|---|---|---|---|---|---|"

# pair ROW SIZE RUNS NAME_A CMD_A NAME_B CMD_B
pair() {
  row=$1 size=$2 runs=$3 nameA=$4 cmdA=$5 nameB=$6 cmdB=$7
  # The longest rows go without a warm-up pair.
  if [ "$runs" -gt 2 ]; then set -- -n warm "$cmdA" -n warm "$cmdB"; else set --; fi
  i=0
  while [ "$i" -lt "$runs" ]; do set -- "$@" -n A "$cmdA" -n B "$cmdB"; i=$((i + 1)); done
  hyperfine -i -r 1 --output=pipe --style none --export-csv times.csv "$@" >/dev/null 2>&1
  awk -F, -v row="$row" -v size="$size" -v a="$nameA" -v b="$nameB" '
    function median(t, n,    i, j, x) {
      for (i = 2; i <= n; i++) { x = t[i]; for (j = i - 1; j >= 1 && t[j] > x; j--) t[j + 1] = t[j]; t[j + 1] = x }
      return n % 2 ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2
    }
    $1 == "A" { ta[++na] = $2 } $1 == "B" { tb[++nb] = $2 }
    END {
      ma = median(ta, na); mb = median(tb, nb)
      printf "| %s | %s | %s | %s | %.2f | %.2f | %d+%d |\n", row, size, a, b, ta[1] / tb[1], ma / mb, na, nb
    }' times.csv
}

# peak ROW SIZE INPUT CMD...: peak resident size of CMD per byte of INPUT.
peak() {
  row=$1 size=$2 input=$3; shift 3
  /usr/bin/time -f %M -o rss.txt "$@" >/dev/null 2>&1 || true
  awk -v row="$row" -v size="$size" -v bytes="$(wc -c <"$input")" '
    { printf "| %s | %s | peak RSS %.0f MB | input %.1f MB | %.1f bytes/byte | | 1 |\n", row, size, $1 / 1024, bytes / 1e6, $1 * 1024 / bytes }' rss.txt
}

rewrite() { echo "$vorn -silent -f=$1.lp $1.upd"; }
ground() { echo "clingo --mode=gringo --text $1.lp >/dev/null 2>&1"; }

# 1. Rewriting, propositional and first-order.
gen 10 $((5000 / S)) $((1250 / S)) > prop.upd
gen 10 $((1000 / S)) $((250 / S)) 0 1 10 > fo.upd
for f in prop fo; do $vorn -silent -f=$f.lp $f.upd; done
pair "1 rewriting, propositional" "10 x $((5000 / S)) rules" 3 "vorn -f" "$(rewrite prop)" "clingo --mode=gringo" "$(ground prop)"
pair "1 rewriting, first-order" "10 x $((1000 / S)) rules, domain 10" 3 "vorn -f" "$(rewrite fo)" "clingo --mode=gringo" "$(ground fo)"

# 2. Whole run, both writing into a pipe: 1, 1 000 and 100 000 answer sets.
gen 10 $((2000 / S)) $((1000 / S)) 0 > as1.upd
gen 10 200 100 3 > as1000.upd
gen 10 20 20 $((5 - S / 10 * 2)) > as100000.upd
for f in as1 as1000 as100000; do
  $vorn -silent -f=$f.lp $f.upd
  pair "2 whole run, $f" "$(wc -c <$f.lp) bytes" $([ $f = as100000 ] && echo 3 || echo 4) "vorn -p=vorn-eval" "$vorn -silent -p=$eval $f.upd" "clingo -V0 0" "clingo -V0 0 $f.lp 2>/dev/null"
done
# -json against the text output of the same run.
pair "2 -json against text, as100000" "100 000 answer sets" 3 "vorn -json" "$vorn -silent -json -p=$eval as100000.upd" "vorn text" "$vorn -silent -p=$eval as100000.upd"
pair "2 vorn-eval alone, as100000" "$(wc -c <as100000.lp) bytes" 3 "vorn-eval" "$eval as100000.lp" "clingo -V0 0" "clingo -V0 0 as100000.lp 2>/dev/null"

# The auxiliary atoms on the answer-set path: clingo told to print only
# the user's predicates, against clingo printing every atom.
grep -o -- '-\{0,1\}[a-z][a-z0-9]*' as100000.upd | grep -v '^not$' | sort -u | sed 's|.*|#show &/0.|' > shown.lp
cat as100000.lp shown.lp > as100000-shown.lp
pair "2 clingo printing user atoms only, as100000" "$(wc -l <shown.lp) predicates shown" 3 "clingo, #show" "clingo -V0 0 as100000-shown.lp 2>/dev/null" "clingo -V0 0" "clingo -V0 0 as100000.lp 2>/dev/null"

# 3. Scaling of the rewriting: N, 2N, 4N, 8N rules; 1 to 1 000 programs
# with the same total of rules.
for k in 1 2 4 8; do gen 10 $((k * 2000 / S)) $((1000 / S)) > n$k.upd; done
for k in 2 4 8; do
  pair "3 scaling, ${k}N against N" "N = 10 x $((2000 / S)) rules" 3 "vorn -f ${k}N" "$(rewrite n$k)" "vorn -f N" "$(rewrite n1)"
done
for p in 1 10 100 1000; do gen $p $((20000 / S / p)) $((1000 / S)) > p$p.upd; done
for p in 10 100 1000; do
  pair "3 scaling, $p programs against 1" "$((20000 / S)) rules in all" 3 "vorn -f $p" "$(rewrite p$p)" "vorn -f 1" "$(rewrite p1)"
done

# 4. The filter: vorn reading a saved evaluator output of about 500 MB.
$eval as100000.lp | head -c $((500000000 / S)) | sed '$d' > saved.out
printf '#!/bin/sh\nexec cat %s/saved.out\n' "$work" > copy-eval
chmod +x copy-eval
pair "4 filter" "$(wc -c <saved.out) bytes" 3 "vorn -p=copy" "$vorn -silent -p=$work/copy-eval as100000.upd" "cat \\| cat" "cat saved.out | cat"
pair "4 filter, -json against text" "$(wc -c <saved.out) bytes" 3 "vorn -json -p=copy" "$vorn -silent -json -p=$work/copy-eval as100000.upd" "vorn -p=copy" "$vorn -silent -p=$work/copy-eval as100000.upd"
rm saved.out
# The same on lines of about 150 KB (every atom of 10 x 2000 rules shown).
gen 10 $((2000 / S)) $((1000 / S)) 4 > long.upd
$vorn -silent -f=long.lp long.upd
$eval long.lp | head -c $((500000000 / S)) | sed '$d' > saved.out
pair "4 filter, long lines" "$(wc -c <saved.out) bytes, $(head -n 1 saved.out | wc -c) per line" 3 "vorn -p=copy" "$vorn -silent -p=$work/copy-eval long.upd" "cat \\| cat" "cat saved.out | cat"
rm saved.out long.lp

# 5. Minimality: bench/run-minimal.sh, whose table follows this one.
echo "| 5 minimality | K = 10, 100 | -min, -strict | plain | see below | | |"

# 6. Memory.
gen 10 $((48000 / S)) $((10000 / S)) > m10.upd
peak "6 memory, 10 MB" "$(wc -c <m10.upd) bytes" m10.upd $vorn -silent -f=m10.lp m10.upd
rm -f m10.lp
if [ "$S" = 1 ]; then
  gen 10 480000 100000 > m100.upd
  peak "6 memory, 100 MB" "$(wc -c <m100.upd) bytes" m100.upd $vorn -silent -f=m100.lp m100.upd
  rm -f m100.upd m100.lp
fi
awk -v n=$((1000000 / S)) 'BEGIN { for (i = 0; i < n; i++) print "p" i "." }' > facts.upd
peak "6 memory, distinct facts" "$((1000000 / S)) facts" facts.upd $vorn -silent -f=facts.lp facts.upd
# The whole run on those facts against clingo alone on them as a plain
# program; the peaks are each run's largest single process.
pair "6 whole run, distinct facts" "$((1000000 / S)) facts" 2 "vorn -p=vorn-eval" "$vorn -silent -p=$eval facts.upd" \
  "clingo -V0 0" "clingo -V0 0 facts.upd 2>/dev/null"
peak "6 memory, whole run, distinct facts" "$((1000000 / S)) facts" facts.upd $vorn -silent -p=$eval facts.upd
# clingo's exit status tells the models found; time would report it as a line.
peak "6 memory, clingo alone, distinct facts" "$((1000000 / S)) facts" facts.upd \
  sh -c 'clingo -V0 0 facts.upd; exit 0'

# 7. The direct encoding of causal rejection, on the same answer sets.
for sizes in "10 200 100" "10 $((20000 / S)) $((5000 / S))"; do
  set -- $sizes
  gen $1 $2 $3 > meta.upd
  "$here/update-facts.sh" meta.upd > meta.facts
  "$here/same-answer-sets.sh" "$vorn -silent -p=$eval meta.upd" \
    "clingo -V0 0 meta.facts $here/causal-rejection.lp" || echo "| 7 NOT THE SAME ANSWER SETS | $sizes | | | | | |"
  pair "7 meta encoding" "$1 x $2 rules" $([ "$2" -gt 1000 ] && echo 2 || echo 4) "vorn -p=vorn-eval" "$vorn -silent -p=$eval meta.upd" \
    "clingo meta" "clingo -V0 0 meta.facts $here/causal-rejection.lp"
done

# 8. vorn with vorn-eval as a team: the whole run against the direct
# encoding and against clingo on the written (full) program, along the
# answer sets (10 x 200 rules) and along the rules (1 and 1 000 answer
# sets), then along the programs at equal rules; then each lever alone.
# Row 3's inputs p1 .. p1000 are reused.
whole() { echo "$vorn -silent -p=$eval $1.upd"; }
for sizes in "200 100 0" "200 100 3" "200 100 $((5 - S / 10))" \
    "$((2000 / S)) $((1000 / S)) 0" "$((2000 / S)) $((1000 / S)) 3" \
    "$((20000 / S)) $((5000 / S)) 0" "$((20000 / S)) $((5000 / S)) 3"; do
  set -- $sizes
  f=team$1g$3
  gen 10 $1 $2 $3 > $f.upd
  "$here/update-facts.sh" $f.upd > $f.facts
  $vorn -silent -f=$f.lp $f.upd
  "$here/same-answer-sets.sh" "$(whole $f)" "clingo -V0 0 $f.facts $here/causal-rejection.lp" ||
    echo "| 8 NOT THE SAME ANSWER SETS | 10 x $1 rules, 10^$3 | | | | | |"
  # The largest take tens of seconds a command: two runs each.
  runs=$([ "$1" -gt 2000 ] || [ "$3" -gt 3 ] && echo 2 || echo 3)
  pair "8 whole run against the direct encoding" "10 x $1 rules, 10^$3 answer sets" $runs \
    "vorn -p=vorn-eval" "$(whole $f)" "clingo direct" "clingo -V0 0 $f.facts $here/causal-rejection.lp"
  pair "8 whole run against clingo on the written file" "10 x $1 rules, 10^$3 answer sets" $runs \
    "vorn -p=vorn-eval" "$(whole $f)" "clingo -V0 0" "clingo -V0 0 $f.lp 2>/dev/null"
  rm -f $f.lp $f.facts
done
for p in 10 100 1000; do
  pair "8 whole run, $p programs against 1" "$((20000 / S)) rules in all" 3 "vorn $p" "$(whole p$p)" "vorn 1" "$(whole p1)"
done
# The lean program alone: -f= keeps the full one (with the side file).
pair "8 lever: lean program" "100 programs, $((20000 / S)) rules" 2 "vorn -p=vorn-eval" "$(whole p100)" \
  "full program" "$vorn -silent -f=full.lp -p=$eval p100.upd"
# The side file with vorn-eval's work on what is not shown, on the full
# program: against -literal (every atom shown, the program as written).
f=team200g$((5 - S / 10))
pair "8 lever: side file" "10 x 200 rules, 10^$((5 - S / 10)) answer sets" 3 "-f= side file" \
  "$vorn -silent -f=full.lp -p=$eval $f.upd" "-f= -literal" "$vorn -silent -f=full.lp -literal -p=$eval $f.upd"
pair "8 whole against -literal" "10 x 200 rules, 10^$((5 - S / 10)) answer sets" 3 "vorn -p=vorn-eval" \
  "$(whole $f)" "-literal" "$vorn -silent -literal -p=$eval $f.upd"
# Answer sets in blocks: a saved vorn-eval output of user atoms (with its
# side file), through a copying evaluator named vorn-eval, against cat | cat.
mkdir -p keep copy
printf '#!/bin/sh\nfor a; do case $a in --side=*) cp "${a#--side=}" %s/side.txt;; esac; done\nfor a; do f=$a; done\ncp "$f" %s/lean.lp\n' "$work" "$work" > keep/vorn-eval
chmod +x keep/vorn-eval
$vorn -silent -p=$work/keep/vorn-eval as100000.upd
for i in 1 2 3 4 5; do $eval --side=side.txt lean.lp; done | head -c $((200000000 / S)) | sed '$d' > users.out
printf '#!/bin/sh\nexec cat %s/users.out\n' "$work" > copy/vorn-eval
chmod +x copy/vorn-eval
pair "8 lever: blocks, user atoms" "$(wc -c <users.out) bytes" 3 "vorn -p=.../vorn-eval" \
  "$vorn -silent -p=$work/copy/vorn-eval as100000.upd" "cat \\| cat" "cat users.out | cat"
rm -f users.out lean.lp full.lp

# 9. -min and -strict from vorn-eval's list of minimal sets, on K candidates
# that all reject different facts (bench/gen-candidates.sh distinct; for
# -strict with two and three levels that reject), against the plain
# enumeration; the tests side by side (-tests) and in turn (-testall) on
# the same programs; shared rejections (two sets for all K) against the
# tests side by side. At 65 536 candidates -tests and -testall take many
# minutes each and are left out.
teamed="$vorn -silent -p=$eval"
for k in 1000 4096 65536; do
  [ "$S" = 1 ] || [ "$k" = 1000 ] || continue
  for kind in distinct distinct2 distinct3 shared; do "$here/gen-candidates.sh" "$k" "$kind" > "c$kind$k.upd"; done
  runs=$([ "$k" -le 4096 ] && echo 5 || echo 3)
  pair "9 list, distinct, -min" "K = $k" "$runs" "-min" "$teamed -min cdistinct$k.upd" "plain" "$teamed cdistinct$k.upd"
  for l in 2 3; do
    pair "9 list, distinct, -strict" "K = $k, $l levels reject" "$runs" "-strict" "$teamed -strict cdistinct$l$k.upd" \
      "plain" "$teamed cdistinct$l$k.upd"
  done
  for mode in -min -strict; do
    pair "9 list, shared, $mode" "K = $k" "$runs" "$mode" "$teamed $mode cshared$k.upd" "$mode -tests" \
      "$teamed $mode -tests cshared$k.upd"
  done
  [ "$k" -le 4096 ] || continue
  for how in -tests -testall; do
    pair "9 tests, distinct, -min $how" "K = $k" 1 "-min $how" "$teamed -min $how cdistinct$k.upd" "plain" \
      "$teamed cdistinct$k.upd"
  done
  pair "9 tests, distinct, -strict -tests" "K = $k, 2 levels reject" 1 "-strict -tests" \
    "$teamed -strict -tests cdistinct2$k.upd" "plain" "$teamed cdistinct2$k.upd"
done

# 10. A list without end: 60 independent choices, each rejecting one of two
# facts (2^60 candidates, all minimal). -min -n=1 alone, in seconds, and
# against the plain run's first answer set; how many minimal answer sets
# -min -time-limit=2 prints.
"$here/gen-candidates.sh" 1152921504606846976 distinct > c60.upd
hyperfine -i -r 5 --output=pipe --style none --export-csv times.csv "$teamed -min -n=1 c60.upd" >/dev/null 2>&1
awk -F, 'NR == 2 { printf "| 10 list without end, -min -n=1 | 2^60 candidates | %.3f s (median) | | | | 5 |\n", $4 }' times.csv
pair "10 list without end, -min -n=1" "2^60 candidates" 5 "-min -n=1" "$teamed -min -n=1 c60.upd" "plain -n=1" \
  "$teamed -n=1 c60.upd"
echo "| 10 list without end, -min -time-limit=2 | 2^60 candidates | $($teamed -min -time-limit=2 c60.upd 2>/dev/null | wc -l) minimal answer sets printed | | | | 1 |"

# 11. The rewriting alone (-f= without -p=) in MB of input per second, the
# median of its runs, with the peak resident size per input byte, at 1 MB,
# 100 MB and (full size only) 1 GB of bench/gen-updates.sh; and one input
# line against the same rules on lines of their own.
# rate ROW RUNS FILE: vorn's rewriting of FILE.upd.
rate() {
  size="$(wc -c <"$3.upd") bytes"
  hyperfine -i -r "$2" --output=pipe --style none --export-csv times.csv "$(rewrite "$3")" >/dev/null 2>&1
  awk -F, -v row="$1" -v size="$size" -v runs="$2" -v bytes="$(wc -c <"$3.upd")" '
    NR == 2 { printf "| %s | %s | %.1f MB/s (median %.2f s) | | | | %d |\n", row, size, bytes / 1e6 / $4, $4, runs }' times.csv
  peak "$1" "$size" "$3.upd" $vorn -silent -f="$3.lp" "$3.upd"
  rm -f "$3.lp"
}
ups() { "$here/gen-updates.sh" "$@"; }
ups 10 $((4500 / S)) $((1000 / S)) > r1.upd
rate "11 rewriting rate, 1 MB" 5 r1
ups 10 $((450000 / S)) $((100000 / S)) > r100.upd
rate "11 rewriting rate, 100 MB" 3 r100
rm -f r1.upd r100.upd
if [ "$S" = 1 ]; then
  ups 10 4500000 1000000 > r1000.upd
  rate "11 rewriting rate, 1 GB" 1 r1000
  rm -f r1000.upd
fi
ups 10 $((48000 / S)) $((10000 / S)) > lines.upd
tr '\n' ' ' <lines.upd > line.upd
pair "11 one line against many lines" "$(wc -c <line.upd) bytes" 3 "vorn -f one line" "$(rewrite line)" \
  "vorn -f lines" "$(rewrite lines)"
peak "11 memory, one line" "$(wc -c <line.upd) bytes" line.upd $vorn -silent -f=line.lp line.upd
rm -f line.upd line.lp lines.upd lines.lp

# 13. vorn-eval's input, numbered form against text (-eval-text), on row 3's
# 1 000 programs: the whole run of each against clasp alone on vorn-eval's
# final ground program (captured from clasp's input, the same for both, so
# printing the same atoms), the two whole runs against each other, and
# vorn-eval alone on each input (its clasp included) against its whole run.
mkdir -p capture keep13
printf '#!/bin/sh\ntee %s/final.aspif | exec clingo "$@"\n' "$work" > capture/clingo
printf '#!/bin/sh\nfor a; do case $a in --side=*) cp "${a#--side=}" %s/side13.txt;; esac; done\nfor a; do f=$a; done\ncp "$f" %s/input13.$KIND\n' \
  "$work" "$work" > keep13/vorn-eval
chmod +x capture/clingo keep13/vorn-eval
$vorn -silent -p=$eval -o=--clingo=$work/capture/clingo p1000.upd >/dev/null
KIND=num $vorn -silent -p=$work/keep13/vorn-eval p1000.upd
KIND=txt $vorn -silent -eval-text -p=$work/keep13/vorn-eval p1000.upd
clasp="sh -c 'clingo -V0 --outf=0 --models=0 --mode=clasp - < final.aspif'"
pair "13 whole run against clasp alone, numbered" "1000 programs, $((20000 / S)) rules" 5 "vorn -p=vorn-eval" \
  "$(whole p1000)" "clasp alone" "$clasp"
pair "13 whole run against clasp alone, text" "1000 programs, $((20000 / S)) rules" 5 "vorn -eval-text" \
  "$vorn -silent -eval-text -p=$eval p1000.upd" "clasp alone" "$clasp"
pair "13 whole run, numbered against text" "1000 programs, $((20000 / S)) rules" 5 "vorn -p=vorn-eval" \
  "$(whole p1000)" "vorn -eval-text" "$vorn -silent -eval-text -p=$eval p1000.upd"
pair "13 vorn-eval alone against the whole run, numbered" "1000 programs, $((20000 / S)) rules" 5 \
  "vorn-eval --numbered" "$eval --numbered input13.num" "vorn -p=vorn-eval" "$(whole p1000)"
pair "13 vorn-eval alone against the whole run, text" "1000 programs, $((20000 / S)) rules" 5 \
  "vorn-eval --side=" "$eval --side=side13.txt input13.txt" "vorn -eval-text" "$vorn -silent -eval-text -p=$eval p1000.upd"
rm -f final.aspif input13.num input13.txt side13.txt

echo
echo "Row 5, bench/run-minimal.sh: ratios to the plain enumeration."
echo
# K = 1000 and 4096 take minutes of their own: bench/run-minimal.sh BUILD_DIR 1000 4096.
if [ "$S" = 1 ]; then RUNS=1 "$here/run-minimal.sh" "$build" 10 100; else "$here/run-minimal.sh" "$build"; fi
echo
echo "Made in $(($(date +%s) - started)) s; load average $(cut -d ' ' -f 1-3 /proc/loadavg) at the end."
