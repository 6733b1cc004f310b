# Sourced by the checks' own tests. run_check pass|fail "what" COMMAND...:
# runs the command (its output into "$tmp/out"), compares pass or fail with
# what is wanted, prints the outcome and sets status=1 on a mismatch.
run_check() {
  local want="$1" what="$2" got
  shift 2
  if "$@" > "$tmp/out" 2>&1; then got=pass; else got=fail; fi
  if [ "$got" != "$want" ]; then
    echo "FAILED: $what: expected $want, got $got"; cat "$tmp/out"; status=1
  else
    echo "ok: $what ($got)"
  fi
}
