// Put before reckoner.js: the program's places in the page's memory, filled with what the
// browser kept (site/reckoner-page.js, page.restore) before the program starts.
Module["preRun"] = [function () {
  var home = "/home/reckoner";
  ENV["HOME"] = home;
  Module["settingsDirectory"] = home + "/.config/reckoner";
  Module["stateDirectory"] = home + "/.local/state/reckoner";
  Module["FS"] = FS;
  addRunDependency("restore");
  Module["page"].restore(Module["settingsDirectory"], Module["stateDirectory"]).then(function (kept) {
    FS.mkdirTree(Module["settingsDirectory"]);
    FS.mkdirTree(Module["stateDirectory"]);
    FS.mkdirTree("/reckoner");
    kept.files.forEach(function (file) { FS.writeFile(file[0], file[1]); });
    if (kept.help) FS.writeFile("/reckoner/RECKONER.HLP", kept.help);
    removeRunDependency("restore");
  });
}];
