#!/usr/bin/env bash
# Instructions beyond the baseline x86-64 set (VEX or EVEX encoded: AVX, AVX2, FMA, BMI, mask
# registers) may appear only in the AVX2 lane kernel, which runs only where the processor has
# AVX2; anywhere else they stop a host on an older processor.
#
#   avx2_confined.sh <objdump> <nm> <kernel name> linked <module>
#   avx2_confined.sh <objdump> <nm> <kernel name> objects <library or object>...
#
# A function belongs to the kernel when its (mangled) name contains <kernel name>, the kernel's
# vector type. "linked": every such instruction of the linked module lies in a kernel function.
# "objects": the same in each object before linking, and every function there with such
# instructions is local to its object: a function the linker may merge (an inline function of
# a header, a template) could otherwise be linked, in its AVX2 build, into every caller.
set -euo pipefail
shopt -s inherit_errexit
if (($# < 5)); then
  echo "usage: $0 <objdump> <nm> <kernel name> linked|objects <file>..." >&2
  exit 2
fi
objdump=$1 nm=$2 kernel=$3 mode=$4
shift 4
case $mode in linked | objects) ;; *) echo "unknown mode: $mode" >&2; exit 2 ;; esac

symbols=$(mktemp)
trap 'rm -f "$symbols"' EXIT
for file in "$@"; do
  [ -f "$file" ] || { echo "missing: $file" >&2; exit 2; }
  # Each defined symbol's type, under the object it comes from: nm heads the symbols of each
  # archive member with "member:", a lone object's with nothing.
  if [ "$mode" = objects ]; then
    "$nm" --defined-only "$file" | awk -v file="$file" '
      /:$/ { member = substr($0, 1, length($0) - 1); next }
      NF >= 3 { print file "\t" (member == "" ? file : member) "\t" $2 "\t" $3 }'
  fi
done >"$symbols"

report=$(
  for file in "$@"; do
    "$objdump" -d --no-show-raw-insn "$file" | awk -v file="$file" '
      # Each archive member is headed "member:  file format ..." (GNU) or
      # "archive(member):  file format ..." (LLVM).
      /:[ \t]+file format / {
        member = $0
        sub(/:[ \t]+file format .*$/, "", member)
        if (member ~ /\)$/) {
          sub(/^.*\(/, "", member)
          sub(/\)$/, "", member)
        }
        next
      }
      /^[0-9a-f]+ <.*>:$/ {
        fn = $0
        sub(/^[0-9a-f]+ </, "", fn)
        sub(/>:$/, "", fn)
        next
      }
      # An instruction: "  address:<tab>mnemonic operands".
      /^ *[0-9a-f]+:[ \t]/ {
        line = $0
        sub(/^ *[0-9a-f]+:[ \t]+/, "", line)
        gsub(/\t/, " ", line)
        mnemonic = line
        sub(/[ \t].*$/, "", mnemonic)
        # VEX-only mnemonics are the v-prefixed ones (less the virtualisation instructions and
        # verr/verw), the mask-register ones and BMI; a ymm, zmm or mask operand or an explicit
        # encoding prefix says so too.
        extended = 0
        if (mnemonic ~ /^\{(vex|vex2|vex3|evex)\}$/)
          extended = 1
        else if (mnemonic ~ /^v/ && mnemonic !~ /^(verr|verw|vmcall|vmclear|vmfunc|vmlaunch|vmload|vmmcall|vmptrld|vmptrst|vmread|vmresume|vmrun|vmsave|vmwrite|vmxoff|vmxon)$/)
          extended = 1
        else if (mnemonic ~ /^k(add|and|andn|mov|not|or|ortest|shiftl|shiftr|test|unpck|xnor|xor)[bwdq]?[bwdq]?$/)
          extended = 1
        else if (mnemonic ~ /^(andn|bextr|blsi|blsmsk|blsr|bzhi|mulx|pdep|pext|rorx|sarx|shlx|shrx)[lq]?$/)
          extended = 1
        else if (line ~ /%[yz]mm[0-9]|%k[0-7]/)
          extended = 1
        if (!extended) next
        where = (member == "" ? file : member)
        if (!((where, fn) in seen)) {
          seen[where, fn] = 1
          print file "\t" where "\t" fn "\t" line
        }
      }'
  done
)

# Each function with such instructions that breaks a rule, with one of its instructions.
faults=$(
  printf '%s\n' "$report" | awk -F '\t' -v kernel="$kernel" -v mode="$mode" -v symbols="$symbols" '
    BEGIN {
      while ((getline s < symbols) > 0) {
        split(s, f, "\t")
        type[f[1], f[2], f[4]] = f[3]
      }
    }
    NF < 4 { next }
    {
      why = ""
      if (index($3, kernel) == 0) why = "outside the kernel"
      else if (mode == "objects" && type[$1, $2, $3] != "t") why = "not local to its object"
      if (why != "") print $2 "\t" $3 "\t" why "\t" $4
    }'
)

checked=$(printf '%s\n' "$report" | awk -F '\t' 'NF >= 4' | wc -l)
if [ -n "$faults" ]; then
  count=$(printf '%s\n' "$faults" | wc -l)
  echo "FAIL: $count function(s) with AVX2-era instructions break the rule ($mode: $*):"
  printf '%s\n' "$faults" | head -n 40 | while IFS=$'\t' read -r where fn why insn; do
    printf '  %s: %s\n    %s; e.g. "%s"\n' "$where" "$(c++filt -- "$fn")" "$why" "$insn"
  done
  exit 1
fi
if ((checked == 0)) && [ "$mode" = linked ]; then
  echo "FAIL: no AVX2 kernel code found in $* (is the kernel name \"$kernel\" right?)"
  exit 1
fi
echo "OK: $checked function(s) with AVX2-era instructions, all in the kernel ($mode: $*)"
