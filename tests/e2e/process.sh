# Sourced by the end-to-end scripts: waiting for a program started in the background.

# Waits up to $2 seconds for pid $1 to end; sets $code to its exit code, or to "running".
wait_exit() {
  local pid=$1 limit=$2 i
  for i in $(seq 1 $((limit * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      code=$?
      return
    fi
    sleep 0.1
  done
  code=running
}
