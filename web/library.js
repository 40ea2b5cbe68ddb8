// Parts of emscripten's own JavaScript that SDL's audio and the program
// use but a build of SDL outside emscripten does not pull in by itself.
mergeInto(LibraryManager.library, {
  menagerie_link_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  menagerie_link_runtime: function () {},
});
