// The page around the program: the canvas, the first touch (sound may only
// start after it), the browser's Back kept inside the app, no scrolling or
// zooming on a drag, the service worker for offline use.
"use strict";
var Module = (function () {
  var canvas = document.getElementById("canvas");
  var loading = document.getElementById("loading");
  var M = {
    canvas: canvas,
    menagerieBacks: 0,
    print: function (t) { console.log(t); },
    printErr: function (t) { console.warn(t); },
  };

  // The program tells the page when its first frame is up and how long each
  // frame took (the tests read both).
  M.menagerieStart = performance.now();
  M.menagerieFrames = [];
  M.menagerieFirstFrame = function (ms) {
    M.menagerieFirstFrameMs = performance.now();
    if (loading) loading.style.display = "none";
    if (M.onMenagerieFirstFrame) M.onMenagerieFirstFrame();
  };
  M.menagerieComplete = function () {
    M.menagerieCompleteMs = performance.now();
  };
  M.menagerieFrame = function (ms) {
    if (M.menagerieFrames.length < 100000) M.menagerieFrames.push(ms);
    if (M.onMenagerieFrame) M.onMenagerieFrame(ms);
  };
  M.onAbort = function (what) {
    var p = document.getElementById("problem");
    p.textContent = "Menagerie cannot run in this browser (" + what + ").";
    p.style.display = "block";
    if (loading) loading.style.display = "none";
  };

  // Back: the page keeps one history entry of its own. Going back pops it;
  // the page puts it back and the app hears "back" (an activity goes to the
  // menu). At the menu the app lets the page go back past it. The entry is
  // pushed on the first touch: browsers skip entries made without one.
  var trapped = false, leaving = false;
  function trap() {
    if (trapped) return;
    trapped = true;
    history.replaceState({ menagerie: "base" }, "");
    history.pushState({ menagerie: "app" }, "");
  }
  window.addEventListener("popstate", function () {
    if (!trapped || leaving) return;
    history.pushState({ menagerie: "app" }, "");
    M.menagerieBacks++;
  });
  M.menagerieLeave = function () {
    if (!trapped) { history.back(); return; }
    leaving = true;
    history.go(-2);
    // Nothing before the page (a home-screen app): it stays, at its menu.
    setTimeout(function () { leaving = false; }, 1000);
  };

  // Sound starts on the first touch, click or key.
  function firstGesture() {
    trap();
    var sdl = M.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
  }
  ["touchstart", "pointerdown", "mousedown", "keydown"].forEach(function (t) {
    document.addEventListener(t, firstGesture, { capture: true, passive: true });
  });

  // No page scroll, zoom, text selection or long-press menu.
  ["touchmove", "gesturestart", "gesturechange", "dblclick", "contextmenu"].forEach(function (t) {
    document.addEventListener(t, function (e) { e.preventDefault(); }, { passive: false });
  });

  if ("serviceWorker" in navigator && location.protocol !== "file:" && !/[?&]nosw\b/.test(location.search)) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("no offline copy: " + e); });
    });
  }
  return M;
})();
