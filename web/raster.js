// Runs inside the program's module: the browser's side of rasterising
// (src/media/web/raster_web.cpp). SVG documents become images once (their
// decoding is asynchronous); drawing them, and shapes, into a 2D canvas and
// reading the pixels back is synchronous.
var menagerieSvg = new Map();
var menagerieLoads = 0;
var menagerieCanvas = null, menagerieCtx = null;

function menagerieContext(w, h) {
  if (!menagerieCanvas) {
    menagerieCanvas = document.createElement("canvas");
    menagerieCtx = menagerieCanvas.getContext("2d", { willReadFrequently: true });
  }
  menagerieCanvas.width = w;  // also clears it
  menagerieCanvas.height = h;
  return menagerieCtx;
}

function menagerieSvgLoads() { return menagerieLoads; }

// 1 drawn into out (w x h RGBA), 0 still loading, -1 unreadable.
function menagerieSvgDraw(key, svg, svgLen, iw, ih, w, h, a, d, e, f, out) {
  var k = UTF8ToString(key);
  var entry = menagerieSvg.get(k);
  if (!entry) {
    var text = UTF8ToString(svg, svgLen);
    // An image needs a size of its own: the viewBox's.
    text = text.replace(/<svg\b[^>]*>/, function (tag) {
      tag = tag.replace(/\s(width|height)\s*=\s*("[^"]*"|'[^']*')/g, "");
      return tag.replace(/^<svg/, '<svg width="' + iw + '" height="' + ih + '"');
    });
    var url = URL.createObjectURL(new Blob([text], { type: "image/svg+xml" }));
    var img = new Image();
    entry = { img: img, state: 1 };
    menagerieSvg.set(k, entry);
    var done = function (state) {
      entry.state = state;
      URL.revokeObjectURL(url);
      menagerieLoads++;
    };
    img.onload = function () { img.decode().then(function () { done(2); }, function () { done(2); }); };
    img.onerror = function () { done(-1); };
    img.src = url;
  }
  if (entry.state != 2) return entry.state == 1 ? 0 : -1;
  var ctx = menagerieContext(w, h);
  ctx.setTransform(a, 0, 0, d, e, f);
  ctx.drawImage(entry.img, 0, 0, iw, ih);
  HEAPU8.set(ctx.getImageData(0, 0, w, h).data, out);
  return 1;
}

function menagerieShapeDraw(kind, w, h, sx, sy, x0, y0, bx0, by0, bx1, by1, radius, pts, npts,
                            fillAlpha, fill, hasFill2, fill2, gx0, gy0, gx1, gy1, strokeWidth,
                            strokeAlpha, stroke, out) {
  var ctx = menagerieContext(w, h);
  ctx.setTransform(sx, 0, 0, sy, -x0 * sx, -y0 * sy);
  var rgba = function (rgb, alpha) {
    return "rgba(" + ((rgb >> 16) & 255) + "," + ((rgb >> 8) & 255) + "," + (rgb & 255) + "," + alpha + ")";
  };
  ctx.beginPath();
  if (kind == 0) {
    ctx.rect(bx0, by0, bx1 - bx0, by1 - by0);
  } else if (kind == 1) {
    var r = radius;
    ctx.moveTo(bx1 - r, by0);
    ctx.arc(bx1 - r, by0 + r, r, -Math.PI / 2, 0);
    ctx.arc(bx1 - r, by1 - r, r, 0, Math.PI / 2);
    ctx.arc(bx0 + r, by1 - r, r, Math.PI / 2, Math.PI);
    ctx.arc(bx0 + r, by0 + r, r, Math.PI, 3 * Math.PI / 2);
    ctx.closePath();
  } else if (kind == 2) {
    ctx.ellipse((bx0 + bx1) / 2, (by0 + by1) / 2, (bx1 - bx0) / 2, (by1 - by0) / 2, 0, 0, 2 * Math.PI);
    ctx.closePath();
  } else if (kind == 3) {
    var p = pts >> 3;
    ctx.moveTo(HEAPF64[p], HEAPF64[p + 1]);
    for (var i = 1; i < npts; ++i) ctx.lineTo(HEAPF64[p + 2 * i], HEAPF64[p + 2 * i + 1]);
    ctx.closePath();
  }
  if (fillAlpha > 0) {
    if (hasFill2) {
      var g = ctx.createLinearGradient(gx0, gy0, gx1, gy1);
      g.addColorStop(0, rgba(fill, fillAlpha));
      g.addColorStop(1, rgba(fill2, fillAlpha));
      ctx.fillStyle = g;
    } else {
      ctx.fillStyle = rgba(fill, fillAlpha);
    }
    ctx.fill();
  }
  if (strokeWidth > 0 && strokeAlpha > 0) {
    ctx.lineWidth = strokeWidth;
    ctx.lineJoin = "round";
    ctx.strokeStyle = rgba(stroke, strokeAlpha);
    ctx.stroke();
  }
  HEAPU8.set(ctx.getImageData(0, 0, w, h).data, out);
}
