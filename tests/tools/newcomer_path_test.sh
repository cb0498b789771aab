#!/usr/bin/env bash
# The tools as a new user meets them: what --help and wrong arguments answer,
# a failure told in plain words, and the README's model directory made from
# the prepared built-in models, scanned through the external engine.
#   newcomer_path_test.sh PREPARE SCAN_IMAGE LIBRARY_FOLDER PAGE CASE
set -euo pipefail
prepare="$1" scan="$2" libdir="$3" page="$4" case="$5"
expected_text="The quick brown fox jumps"

fail() { echo "FAIL: $*" >&2; exit 1; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# Runs a command; its status must be $1; standard output goes to out, standard
# error to err.
expect_status() {
  local want="$1" status=0
  shift
  "$@" >out 2>err || status=$?
  [ "$status" -eq "$want" ] || fail "$* exited $status, not $want: $(cat out err)"
}

case "$case" in
  help)
    for tool in "$prepare" "$scan"; do
      expect_status 0 "$tool" --help
      grep -q "^usage: " out || fail "$tool --help shows no usage: $(cat out)"
      grep -q "Exit status" out || fail "$tool --help names no exit status: $(cat out)"
      [ ! -s err ] || fail "$tool --help wrote to standard error: $(cat err)"
      expect_status 2 "$tool" --no-such-option
      grep -q "^usage: " err || fail "$tool with a wrong option shows no usage: $(cat err)"
    done
    expect_status 2 "$scan"
    expect_status 2 "$scan" a.png b.png
    expect_status 2 "$scan" --language english a.png
    # Neither tool took an argument for a file to write.
    [ -z "$(ls -A | grep -v -x -e out -e err)" ] || fail "the tools wrote into the working folder: $(ls -A)"
    ;;
  plain-failure)
    # The store cannot be made where a file stands in the way.
    mkdir appdata && touch appdata/Nelto.OCR
    expect_status 1 "$prepare" "$scratch/appdata"
    grep -q "^nelto-prepare-models: could not prepare the models under $scratch/appdata: " err \
      || fail "no plain reason: $(cat err)"
    if grep -q "nelto::\|Exception" err; then fail "the reason names a C++ class: $(cat err)"; fi
    ;;
  model-directory)
    "$prepare" "$scratch/appdata" >/dev/null
    models="$scratch/nelto-models"
    mkdir -p "$models" && cp -r appdata/Nelto.OCR/OCRCommon/. "$models" && mv "$models/English_1.01" "$models/English"
    cat >"$models/ocr.xml" <<END
<ocr>
  <platform>rapid</platform>
  <version>1.0</version>
  <configs>
    <modelPath>.</modelPath>
    <libPath>$libdir</libPath>
    <lang>english</lang>
    <autoSort>1</autoSort>
  </configs>
  <ocrlog>1</ocrlog>
</ocr>
END
    expect_status 0 "$scan" --models "$models" --language english "$page"
    grep -qx "$expected_text" out || fail "unexpected text: $(cat out)"
    grep -q "^Path : Temp/" nelto_ocr_log.txt || fail "no log of the scan"
    # A missing model folder is a configuration failure; the log names it.
    rm nelto_ocr_log.txt
    sed -i 's|<modelPath>.</modelPath>|<modelPath>gone</modelPath>|' "$models/ocr.xml"
    expect_status 1 "$scan" --models "$models" "$page"
    grep -q "ocr parameter configuration exception." err || fail "unexpected failure: $(cat err)"
    grep -q "The model directory in the ocr.xml is not exist" nelto_ocr_log.txt || fail "the log names no cause"
    ;;
  *) fail "unknown case $case" ;;
esac
