# Sourced by the build and test scripts: how many compilers or test processes
# to run at once. Cores alone are not enough: a test file with the full JSON
# header takes up to 750 MB to compile, and parallel builds on a busy machine
# have been killed for lack of memory. VORLUNE_JOBS overrides.
vorlune_jobs() {
  if [ -n "${VORLUNE_JOBS:-}" ]; then echo "$VORLUNE_JOBS"; return; fi
  local cores mem_mb by_mem
  cores=$(nproc)
  mem_mb=$(awk '/MemAvailable/ {print int($2/1024)}' /proc/meminfo 2>/dev/null || echo 0)
  by_mem=$(( mem_mb / 800 ))
  [ "$by_mem" -lt 1 ] && by_mem=1
  [ "$by_mem" -lt "$cores" ] && echo "$by_mem" || echo "$cores"
}
