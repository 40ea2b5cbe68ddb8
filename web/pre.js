// Runs inside the program's module before main: the page's language as the
// locale (the app reads it like a desktop's).
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function() {
  var l = (navigator.language || "en").replace("-", "_");
  ENV["LANG"] = l + ".UTF-8";
});
