// Runs inside the program's module before main: the page's language as the
// locale (the app reads it like a desktop's).
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function() {
  var l = (navigator.language || "en").replace("-", "_");
  ENV["LANG"] = l + ".UTF-8";
});

// The address's settings (?lang=de&seed=7&trace), read by the program.
function menagerieParam(name) {
  var m = new RegExp("[?&]" + name + "(?:=([^&#]*))?(?:[&#]|$)").exec(location.search);
  return m ? decodeURIComponent(m[1] || "1") : "";
}
function menagerieLanguage() {
  return (navigator.language || "").split(/[-_]/)[0].toLowerCase();
}
