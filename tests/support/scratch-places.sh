# Sourced by the scripts that run the program or a desktop for it: `scratch_places FOLDER` points
# every place of its user's that a program reads or writes (the home, the settings, the state, the
# data, the cache, the runtime folder) into FOLDER, as ScratchPlaces does for the C++ tests, so
# that nothing of whoever runs them is read or touched.
scratch_places() {
  export HOME="$1/home" XDG_CONFIG_HOME="$1/config" XDG_STATE_HOME="$1/state" XDG_DATA_HOME="$1/data"
  export XDG_CACHE_HOME="$1/cache" XDG_RUNTIME_DIR="$1/runtime"
  mkdir -p "$HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}
