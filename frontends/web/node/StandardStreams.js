// Put before reckoner-calc.js for node: the runtime takes its three standard streams for
// terminals, so the tool would prompt into a pipe. Each one that is not a terminal says so.
Module["onRuntimeInitialized"] = function () {
  var tty = require("tty");
  for (var fd = 0; fd <= 2; ++fd) {
    if (!tty.isatty(fd)) FS.getStream(fd).tty = undefined;
  }
};
