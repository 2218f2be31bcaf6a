// Put before reckoner.js: the program's places in the page's memory, filled with what the
// browser kept (site/reckoner-page.js, page.restore) before the program starts.
Module["preRun"] = [function () {
  var home = "/home/reckoner";
  ENV["HOME"] = home;
  Module["settingsDirectory"] = home + "/.config/reckoner";
  Module["stateDirectory"] = home + "/.local/state/reckoner";
  Module["FS"] = FS;
  Module["placeDroppedFile"] = function (path, file) { DroppedFiles.place(path, file); };
  addRunDependency("restore");
  var nothingKept = function () { return { files: [], help: null }; };
  Module["page"].restore(Module["settingsDirectory"], Module["stateDirectory"]).catch(nothingKept).then(function (kept) {
    FS.mkdirTree(Module["settingsDirectory"]);
    FS.mkdirTree(Module["stateDirectory"]);
    FS.mkdirTree("/reckoner");
    kept.files.forEach(function (file) { FS.writeFile(file[0], file[1]); });
    if (kept.help) FS.writeFile("/reckoner/RECKONER.HLP", kept.help);
    // The system's profile is the browser's: its locale's decimal separator, as the system's
    // locale gives it elsewhere. It is the page's to write, not a file the browser keeps.
    FS.writeFile(Module["settingsDirectory"] + "/WIN.INI", "[Intl]\nsDecimal=" + Module["page"].decimalSeparator() + "\n");
    removeRunDependency("restore");
  });
}];
