// Plays the page in an iframe the way a child would, with touch events on its
// canvas, and posts what it saw to the test server (serve.py): the menu, an
// activity with its overlay and after it, Back from the activity, frame times
// of every activity on the first menu page, and the menu again offline.
"use strict";
const params = new URLSearchParams(location.search);
const query = "seed=1&trace&lang=" + (params.get("lang") || "es");
const activities = (params.get("activities") || "animalitos").split(",");
const frame = document.getElementById("app");
const report = { steps: [], shots: {}, activities: {} };
let audioPeak = 0;  // loudest sample mixed since the last look
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const win = () => frame.contentWindow;
const M = () => frame.contentWindow && frame.contentWindow.Module;

function step(name, ok, detail) {
  report.steps.push({ name, ok: !!ok, detail: detail === undefined ? "" : String(detail) });
}

async function until(cond, ms, what) {
  const t0 = performance.now();
  for (;;) {
    let v = false;
    try { v = cond(); } catch (e) { v = false; }
    if (v) return v;
    if (performance.now() - t0 > ms) throw new Error("timed out waiting for " + what);
    await sleep(25);
  }
}

// Navigation to the menu's first frame, and to the menu complete (every
// raster of it made).
async function load(url) {
  const old = M();
  frame.src = url;
  await until(() => M() && M() !== old && M().menagerieCompleteMs, 60000, "the menu of " + url);
  return [M().menagerieFirstFrameMs, M().menagerieCompleteMs];
}

// The canvas right after a frame is drawn (a WebGL canvas is only readable then).
function shot(name) {
  return new Promise((resolve) => {
    const m = M();
    m.onMenagerieFrame = () => {
      m.onMenagerieFrame = null;
      report.shots[name] = m.canvas.toDataURL("image/png");
      resolve();
    };
    m.menagerieRedraw = 1;
  });
}

// Stage point of a visible object, or null.
function find(name) {
  const m = M();
  const p = m._malloc(16);
  const ok = m.ccall("menagerie_find", "number", ["string", "number"], [name, p]);
  const xy = [m.HEAPF64[p >> 3], m.HEAPF64[(p >> 3) + 1]];
  m._free(p);
  return ok ? xy : null;
}

// Stage units to the canvas's client coordinates (the stage is letterboxed).
function client(xy) {
  const r = M().canvas.getBoundingClientRect();
  const s = Math.min(r.width / 960, r.height / 540);
  return [r.left + (r.width - 960 * s) / 2 + xy[0] * s, r.top + (r.height - 540 * s) / 2 + xy[1] * s];
}

function touch(type, x, y) {
  const w = win(), c = M().canvas;
  const t = new w.Touch({ identifier: 7, target: c, clientX: x, clientY: y, pageX: x, pageY: y,
                          screenX: x, screenY: y, radiusX: 4, radiusY: 4, force: 1 });
  const now = type === "touchend" ? [] : [t];
  c.dispatchEvent(new w.TouchEvent(type, { bubbles: true, cancelable: true, touches: now,
                                           targetTouches: now, changedTouches: [t] }));
}

async function tapAt(x, y) {
  touch("touchstart", x, y);
  await sleep(70);
  touch("touchend", x, y);
  await sleep(70);
}

async function tap(name) {
  const xy = await until(() => find(name), 10000, name + " on the stage");
  const [x, y] = client(xy);
  await tapAt(x, y);
}

async function dragAcross(x0, y0, x1, y1, ms) {
  touch("touchstart", x0, y0);
  const n = Math.max(2, Math.round(ms / 16));
  for (let i = 1; i <= n; ++i) {
    await sleep(16);
    touch("touchmove", x0 + ((x1 - x0) * i) / n, y0 + ((y1 - y0) * i) / n);
  }
  touch("touchend", x1, y1);
}

function stats(list) {
  if (!list.length) return { n: 0 };
  const s = list.slice().sort((a, b) => a - b);
  const at = (q) => s[Math.min(s.length - 1, Math.floor(q * s.length))];
  return { n: s.length, median: +at(0.5).toFixed(2), p95: +at(0.95).toFixed(2), max: +s[s.length - 1].toFixed(2) };
}

// Opens an activity from the menu, dismisses its overlay, plays it for a few
// seconds, goes back with the browser's Back; frame times meanwhile.
// "nivel2:nocturnos": the menu's second page first.
async function playActivity(spec, shots) {
  const [page, id] = spec.includes(":") ? spec.split(":") : [null, spec];
  if (page) {
    await tap(page);
    await sleep(1200);
  }
  await tap(id);
  await until(() => find("/hub/" + id) && find("volver"), 15000, id + " to open");
  await sleep(1200);
  // Most activities open under an overlay that tells what to do.
  if (find("instrucciones")) {
    if (shots) await shot(id + "-overlay");
    await tap("instrucciones");
    const gone = await until(() => !find("instrucciones"), 5000, "the overlay of " + id + " to go").then(() => true, () => false);
    step(id + ": a tap on the overlay dismisses it", gone);
  } else {
    step(id + ": opens", true, "no overlay");
  }
  await sleep(800);
  // Frame times of play: what the program spends drawing, and the browser's frame intervals.
  const m = M();
  const draws = [];
  const gaps = [];
  let last = performance.now();
  m.onMenagerieFrame = (ms) => { draws.push(ms); };
  let raf = true;
  const tick = () => { const t = performance.now(); gaps.push(t - last); last = t; if (raf) requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  const r = m.canvas.getBoundingClientRect();
  audioPeak = 0;
  for (let i = 0; i < 6; ++i) {
    await tapAt(r.left + r.width * (0.2 + 0.12 * i), r.top + r.height * (0.35 + 0.08 * (i % 4)));
    await sleep(250);
  }
  await dragAcross(r.left + r.width * 0.2, r.top + r.height * 0.6, r.left + r.width * 0.8, r.top + r.height * 0.5, 700);
  await sleep(500);
  raf = false;
  m.onMenagerieFrame = null;
  if (shots) await shot(id);
  report.activities[id] = { draw: stats(draws), frameInterval: stats(gaps.slice(1)), audioPeak: +audioPeak.toFixed(3) };

  // The browser's Back inside an activity: the page and the activity stay
  // (the app ignores Back there); the on-screen arrow goes to the menu.
  const before = win().location.href;
  win().history.back();
  await sleep(700);
  step(id + ": Back keeps the activity and the page", find("volver") && win().location.href === before,
       win().location.href);
  await tap("volver");
  const back = await until(() => find(id) && !find("volver"), 10000, "the menu").then(() => true, () => false);
  step(id + ": its back arrow returns to the menu", back);
  // The menu comes back disarmed: a release on it arms it again (a tap on the sky).
  await sleep(600);
  const sky = client([300, 175]);
  await tapAt(sky[0], sky[1]);
  await sleep(600);
}

// Text: the program's own (SDL2_ttf) against the browser's canvas with the
// same font loaded as a web font.
async function textBench() {
  const m = M(), w = win();
  const text = "TOCA LA PANTALLA PARA JUGAR.";
  const n = 40;
  m.ccall("menagerie_text_bench", "number", ["string", "number", "number"], [text, 32, 2]);
  const ttf = m.ccall("menagerie_text_bench", "number", ["string", "number", "number"], [text, 32, n]);
  const t0 = performance.now();
  const face = new w.FontFace("AndikaBench", m.FS.readFile("/fonts/Andika-Regular.ttf"));
  await face.load();
  w.document.fonts.add(face);
  const fontLoad = performance.now() - t0;
  const c = w.document.createElement("canvas");
  c.width = 600;
  c.height = 140;
  const ctx = c.getContext("2d", { willReadFrequently: true });
  const draw = (i) => {
    ctx.clearRect(0, 0, 600, 140);
    ctx.font = "32px AndikaBench";
    ctx.textAlign = "center";
    ctx.textBaseline = "middle";
    ctx.fillStyle = "#26323" + (i % 10);
    ctx.fillText(text, 300, 70, 600);
    return ctx.getImageData(0, 0, 600, 140).data.length;
  };
  draw(0);
  const t1 = performance.now();
  for (let i = 0; i < n; ++i) draw(i);
  const canvas = (performance.now() - t1) / n;
  report.text = { ttfMsPerField: +ttf.toFixed(3), canvasMsPerField: +canvas.toFixed(3), webFontLoadMs: +fontLoad.toFixed(1) };
}

async function main() {
  try {
    const t0 = performance.now();
    const [first, complete] = await load("../index.html?" + query);
    report.firstFrameMs = Math.round(first);
    report.menuCompleteMs = Math.round(complete);
    report.firstFrameFromHarnessMs = Math.round(performance.now() - t0);
    step("the menu draws", true, report.firstFrameMs + " ms after navigation, complete after " + report.menuCompleteMs + " ms");
    const c = M().canvas;
    report.canvas = [c.width, c.height];
    await sleep(2500);
    await shot("menu");
    const sw = await until(() => win().navigator.serviceWorker.controller, 30000, "the service worker").then(() => true, () => false);
    step("a service worker controls the page", sw);
    await textBench();
    // Sound: what SDL's audio node mixes on the page's audio context (the
    // browser runs without a gesture here, see run.sh: synthetic touches carry none).
    {
      const m = M();
      const node = m.SDL2 && m.SDL2.audio && m.SDL2.audio.scriptProcessorNode;
      if (node) {
        const mix = node.onaudioprocess;
        node.onaudioprocess = (e) => {
          mix(e);
          const d = e.outputBuffer.getChannelData(0);
          for (let i = 0; i < d.length; i += 4) audioPeak = Math.max(audioPeak, Math.abs(d[i]));
        };
      }
    }
    const page = win().history.length;
    for (let i = 0; i < activities.length; ++i) await playActivity(activities[i], i === 0);
    await shot("menu-after-back");
    {
      const ctx = M().SDL2 && M().SDL2.audioContext;
      const peaks = Object.values(report.activities).map((a) => a.audioPeak);
      const loudest = Math.max(0, ...peaks);
      // These play sounds in the first seconds whatever is touched.
      const sounding = ["granja", "nocturnos", "profundo"].filter((a) => a in report.activities);
      if (sounding.length)
        step("sound is heard in play", ctx && ctx.state === "running" && loudest > 0.01,
             "audio context " + (ctx ? ctx.state : "none") + ", loudest sample " + loudest.toFixed(3));
    }
    // Another shape of screen (4:3): the stage letterboxed, taps still land.
    frame.style.width = "720px";
    frame.style.height = "540px";
    await sleep(1000);
    await shot("menu-4x3");
    const cw = M().canvas.width, ch = M().canvas.height;
    step("the canvas follows the page's size", cw === 720 && ch === 540, cw + "x" + ch);
    const sky = client([300, 175]);
    await tapAt(sky[0], sky[1]);
    const firstId = activities[activities.length - 1].split(":").pop();  // on the menu page now shown
    await tap(firstId);
    const opened = await until(() => find("/hub/" + firstId) && find("volver"), 15000, "the activity at 4:3").then(() => true, () => false);
    step("a tap lands on its button at 4:3", opened);
    if (opened) {
      await sleep(1500);
      await shot("activity-4x3");
    }
    // A drag on the page neither scrolls nor zooms it.
    {
      const w = win(), c = M().canvas;
      const t = new w.Touch({ identifier: 9, target: c, clientX: 360, clientY: 300 });
      c.dispatchEvent(new w.TouchEvent("touchstart", { bubbles: true, cancelable: true, touches: [t], targetTouches: [t], changedTouches: [t] }));
      const t2 = new w.Touch({ identifier: 9, target: c, clientX: 360, clientY: 100 });
      const mv = new w.TouchEvent("touchmove", { bubbles: true, cancelable: true, touches: [t2], targetTouches: [t2], changedTouches: [t2] });
      c.dispatchEvent(mv);
      c.dispatchEvent(new w.TouchEvent("touchend", { bubbles: true, cancelable: true, touches: [], targetTouches: [], changedTouches: [t2] }));
      const vv = w.visualViewport;
      step("a drag on the page neither scrolls nor zooms it", mv.defaultPrevented && w.scrollY === 0 && (!vv || vv.scale === 1),
           "prevented " + mv.defaultPrevented + ", scrollY " + w.scrollY + ", scale " + (vv ? vv.scale : "?"));
      await sleep(400);
    }

    report.historyLength = [page, win().history.length];
    // Offline: every site file fails now; the page must come from its cache.
    await fetch("/__test/offline", { method: "POST" });
    const [again, againComplete] = await load("../index.html?" + query + "&offline=1");
    step("the menu draws offline", true, Math.round(again) + " ms after navigation");
    report.offlineFirstFrameMs = Math.round(again);
    report.offlineMenuCompleteMs = Math.round(againComplete);
    await sleep(2000);
    await shot("menu-offline");
  } catch (e) {
    step("run", false, e && e.stack ? e.stack : e);
  }
  report.ok = report.steps.every((s) => s.ok);
  await fetch("/__test/report", { method: "POST", body: JSON.stringify(report) });
}
main();
