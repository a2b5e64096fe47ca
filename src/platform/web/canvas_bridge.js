// The page's side of the browser backend (declared in canvas_bridge.h):
// the 2D canvas, label bitmaps, text measuring, sprites and page events.
// Linked with --js-library.

mergeInto(LibraryManager.library, {
  $VL: {
    canvas: null,
    ctx: null,
    measureCtx: null,
    measureFont: '',
    bitmaps: {},  // label bitmaps and sprite copies, by id
    // The drawing buffer has at most this many pixels per CSS pixel: past it
    // a software raster spends more than twice the work on what the eye
    // barely tells apart; the compositor scales the last step.
    maxPixelRatio: 2,
    clipped: false,
    firstDrawn: false,
    started: null,
    startedNow: null,
    dirty: [],
    nextBitmap: 1,
    // Tinted pictures, by picture (a WeakMap: a picture let go takes its
    // tints with it), at most tintsKept colours each.
    tints: null,
    tintsKept: 12,
    // Counts the pictures that came in (decoded, or a 2x twin fetched): a
    // new count means some sprite may draw differently from the last frame.
    spriteEpoch: 0,
    sprites: {},
    // The canvas's own font stack: whatever Chinese sans face the phone or
    // computer has, so no font file has to be downloaded.
    fontStack: '"Noto Sans CJK SC", "Noto Sans SC", "Source Han Sans SC", "PingFang SC", ' +
      '"Hiragino Sans GB", "Microsoft YaHei", "Heiti SC", "WenQuanYi Micro Hei", ' +
      '"Droid Sans Fallback", sans-serif',

    font: function (size, bold) {
      return (bold ? 'bold ' : '') + size + 'px ' + VL.fontStack;
    },
    css: function (r, g, b, a) {
      var c = function (v) { return Math.round(Math.min(1, Math.max(0, v)) * 255); };
      return 'rgba(' + c(r) + ',' + c(g) + ',' + c(b) + ',' + Math.min(1, Math.max(0, a)) + ')';
    },
    context: function () {
      if (!VL.ctx) {
        VL.canvas = Module['canvas'] || document.getElementById('canvas');
        // Desynchronized: the page's compositor reads the canvas where it is
        // drawn. Otherwise every frame hands it a copy of the whole buffer,
        // which on a dense phone cost more than drawing what changed (the
        // frame is still drawn in one go, between two of its reads).
        VL.ctx = VL.canvas.getContext('2d', { alpha: false, desynchronized: true });
        VL.fit();
      }
      return VL.ctx;
    },
    measurer: function () {
      if (!VL.measureCtx) VL.measureCtx = document.createElement('canvas').getContext('2d');
      return VL.measureCtx;
    },
    // The drawing buffer follows the element's CSS size times the pixel ratio.
    fit: function () {
      var c = VL.canvas;
      if (!c) return false;
      var dpr = Math.min(window.devicePixelRatio || 1, VL.maxPixelRatio);
      var w = Math.max(1, Math.round(c.clientWidth * dpr));
      var h = Math.max(1, Math.round(c.clientHeight * dpr));
      if (c.width === w && c.height === h) return false;
      c.width = w;
      c.height = h;
      return true;
    },
    // A sprite tinted by a colour other than white: multiplied on a canvas of
    // its own, with the picture's own transparency kept. The last few are
    // kept, by picture and colour; the colour is taken to the nearest of 64
    // steps a channel, so that a flash fading back to white goes through the
    // same few every time instead of a new one each frame (a tint that stays
    // is drawn from a sprite copy after its first frame anyway).
    tinted: function (img, r, g, b) {
      var q = function (v) { return Math.round(Math.min(1, Math.max(0, v)) * 63); };
      var key = q(r) + ',' + q(g) + ',' + q(b);
      if (!VL.tints) VL.tints = new WeakMap();
      var mine = VL.tints.get(img);
      if (!mine) VL.tints.set(img, mine = new Map());
      var t = mine.get(key);
      if (t) {
        // Most recently used last.
        mine.delete(key);
        mine.set(key, t);
        return t;
      }
      t = document.createElement('canvas');
      t.width = img.width;
      t.height = img.height;
      var x = t.getContext('2d');
      x.drawImage(img, 0, 0);
      x.globalCompositeOperation = 'multiply';
      x.fillStyle = 'rgb(' + Math.round(q(r) * 255 / 63) + ',' + Math.round(q(g) * 255 / 63) + ',' + Math.round(q(b) * 255 / 63) + ')';
      x.fillRect(0, 0, t.width, t.height);
      x.globalCompositeOperation = 'destination-in';
      x.drawImage(img, 0, 0);
      mine.set(key, t);
      if (mine.size > VL.tintsKept) {
        var oldest = mine.keys().next().value;
        var gone = mine.get(oldest);
        gone.width = gone.height = 0;
        mine.delete(oldest);
      }
      return t;
    },
    // Smoothing only where a picture is resampled: none when it lands on the
    // buffer at a whole number of pixels per pixel, unturned.
    smoothFor: function (sx, sy, axisAligned) {
      if (!axisAligned) return true;
      var rx = Math.round(sx), ry = Math.round(sy);
      return rx < 1 || ry < 1 || Math.abs(sx - rx) > 0.02 * rx || Math.abs(sy - ry) > 0.02 * ry;
    },
    // The 2x sprites of dense screens are not in the first download: each
    // is fetched beside the page when it is first drawn (its 1x sprite shows
    // meanwhile) and decoded; a frame is asked for when it is ready. None is
    // asked for before the first frame is drawn and the rest of the game's
    // own download is in: they only sharpen what already shows.
    fetchTwin: function (path, s) {
      var name = path.replace(/^\/res\//, '');
      var url = Module['locateFile'] ? Module['locateFile'](name, '') : name;
      VL.whenStarted().then(function () {
        return Module['vorluneRest'];
      }).then(function () {
        return fetch(url);
      }).then(function (r) {
        if (!r.ok) throw new Error(r.status);
        return r.blob();
      }).then(function (blob) {
        return createImageBitmap(blob);
      }).then(function (bmp) {
        s.img = bmp;
        s.state = 1;
        ++VL.spriteEpoch;
        VL.wake();
      }, function () {
        s.state = -1;
      });
    },
    // The picture a sprite path draws now: a 2x twin not in yet stands in
    // with its 1x sprite.
    image: function (path) {
      var s = VL.sprites[path];
      if (s && s.state === 1) return s.img;
      var i = path.indexOf('@2x/');
      if (i < 0) return null;
      var one = VL.sprites[path.slice(0, i) + path.slice(i + 3)];
      return one && one.state === 1 ? one.img : null;
    },
    newBitmap: function (w, h) {
      var c = document.createElement('canvas');
      c.width = Math.max(1, w);
      c.height = Math.max(1, h);
      var id = VL.nextBitmap++;
      VL.bitmaps[id] = { canvas: c, ctx: c.getContext('2d'), font: '' };
      return id;
    },
    // Settled once the game's first frame is drawn.
    whenStarted: function () {
      if (!VL.started)
        VL.started = VL.firstDrawn ? Promise.resolve() : new Promise(function (done) { VL.startedNow = done; });
      return VL.started;
    },
    wake: function () {
      if (Module['_vl_web_invalidate']) Module['_vl_web_invalidate']();
    },
  },

  vl_canvas_size__deps: ['$VL'],
  vl_canvas_size: function (wPtr, hPtr) {
    VL.context();
    HEAP32[wPtr >> 2] = VL.canvas.width;
    HEAP32[hPtr >> 2] = VL.canvas.height;
  },

  vl_canvas_dirty__deps: ['$VL'],
  vl_canvas_dirty: function (x, y, w, h) {
    VL.dirty.push([x, y, w, h]);
  },

  vl_canvas_begin__deps: ['$VL'],
  vl_canvas_begin: function (x, y, w, h, r, g, b, part) {
    var ctx = VL.context();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.save();
    if (part) {
      // Whole pixels (the renderer rounds them), so that no seam of
      // half-covered pixels is left.
      ctx.beginPath();
      for (var i = 0; i < VL.dirty.length; ++i) {
        var d = VL.dirty[i];
        ctx.rect(d[0], d[1], d[2], d[3]);
      }
      ctx.clip();
    }
    VL.dirty = [];
    // Black only around the canvas rectangle (each pass over the whole
    // buffer is a few milliseconds of a phone's raster), in whole pixels
    // reaching under its edges, which are blended over black as before.
    var W = VL.canvas.width, H = VL.canvas.height;
    var l = Math.min(W, Math.max(0, Math.ceil(x))), t = Math.min(H, Math.max(0, Math.ceil(y)));
    var r1 = Math.max(0, Math.min(W, Math.floor(x + w))), b1 = Math.max(0, Math.min(H, Math.floor(y + h)));
    ctx.fillStyle = '#000';
    if (l >= r1 || t >= b1) {
      ctx.fillRect(0, 0, W, H);
    } else {
      if (t > 0) ctx.fillRect(0, 0, W, t);
      if (b1 < H) ctx.fillRect(0, b1, W, H - b1);
      if (l > 0) ctx.fillRect(0, 0, l, H);
      if (r1 < W) ctx.fillRect(r1, 0, W - r1, H);
    }
    ctx.fillStyle = VL.css(r, g, b, 1);
    ctx.fillRect(x, y, w, h);
    // Bilinear where smoothing is on at all: the 'high' filter costs several
    // times as much in a software raster and is not seen at these scales.
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'low';
    // The frame's base state, which each clip starts again from.
    ctx.save();
    VL.clipped = false;
  },

  vl_canvas_end__deps: ['$VL'],
  vl_canvas_end: function () {
    VL.ctx.restore();
    VL.ctx.restore();
  },

  vl_canvas_transform__deps: ['$VL'],
  vl_canvas_transform: function (a, b, c, d, e, f) {
    VL.ctx.setTransform(a, b, c, d, e, f);
  },

  // A canvas clip only ever narrows, so a new one starts from the frame's
  // base state; the caller has cut it by the clip it replaces already.
  vl_canvas_clip__deps: ['$VL'],
  vl_canvas_clip: function (x, y, w, h, on) {
    var ctx = VL.ctx;
    if (!on && !VL.clipped) return;
    ctx.restore();
    ctx.save();
    VL.clipped = !!on;
    if (!on) return;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
  },

  vl_canvas_fill_rect__deps: ['$VL'],
  vl_canvas_fill_rect: function (x, y, w, h, r, g, b, a) {
    var ctx = VL.ctx;
    ctx.globalAlpha = 1;
    ctx.fillStyle = VL.css(r, g, b, a);
    ctx.fillRect(x, y, w, h);
  },

  vl_canvas_fill_round_rect__deps: ['$VL'],
  vl_canvas_fill_round_rect: function (x, y, w, h, radius, r, g, b, a) {
    var ctx = VL.ctx;
    var k = Math.max(0, Math.min(radius, w / 2, h / 2));
    ctx.globalAlpha = 1;
    ctx.fillStyle = VL.css(r, g, b, a);
    ctx.beginPath();
    ctx.moveTo(x + k, y);
    ctx.arcTo(x + w, y, x + w, y + h, k);
    ctx.arcTo(x + w, y + h, x, y + h, k);
    ctx.arcTo(x, y + h, x, y, k);
    ctx.arcTo(x, y, x + w, y, k);
    ctx.closePath();
    ctx.fill();
  },

  vl_canvas_sprite__deps: ['$VL', '$FS'],
  vl_canvas_sprite: function (pathPtr, fill, x, y, w, h, pw, ph, axisAligned, r, g, b, a) {
    var path = UTF8ToString(pathPtr);
    var s = VL.sprites[path];
    if (!s) {
      s = VL.sprites[path] = { state: 0, img: null };
      var data = null;
      try { data = FS.readFile(path); } catch (e) { data = null; }
      if (!data && path.indexOf('@2x/') >= 0) {
        VL.fetchTwin(path, s);
      } else if (!data && Module['vorluneRest']) {
        // In the page's second download, which is not in yet: asked again
        // when it is.
        Module['vorluneRest'].then(function () {
          delete VL.sprites[path];
          VL.wake();
        });
      } else if (!data) {
        s.state = -1;
      } else {
        createImageBitmap(new Blob([data], { type: 'image/webp' })).then(function (bmp) {
          s.img = bmp;
          s.state = 1;
          ++VL.spriteEpoch;
          VL.wake();
        }, function () {
          s.state = -1;
          VL.wake();
        });
      }
    }
    if (s.state !== 1) return s.state;
    var img = s.img;
    var white = r > 0.996 && g > 0.996 && b > 0.996;
    var src = white ? img : VL.tinted(img, r, g, b);
    var ctx = VL.ctx;
    ctx.globalAlpha = Math.min(1, Math.max(0, a));
    var sw = img.width * fill;
    ctx.imageSmoothingEnabled = VL.smoothFor(pw / Math.max(1e-6, sw), ph / img.height, axisAligned);
    if (sw >= 0.5) ctx.drawImage(src, 0, 0, sw, img.height, x, y, w, h);
    ctx.globalAlpha = 1;
    return 1;
  },

  vl_text_advance__deps: ['$VL'],
  vl_text_advance: function (cp, size, bold) {
    var m = VL.measurer();
    var f = VL.font(size, bold);
    if (VL.measureFont !== f) { m.font = f; VL.measureFont = f; }
    return m.measureText(String.fromCodePoint(cp)).width;
  },

  vl_text_extent__deps: ['$VL'],
  vl_text_extent: function (size, bold, ascPtr, descPtr) {
    var m = VL.measurer();
    var f = VL.font(size, bold);
    if (VL.measureFont !== f) { m.font = f; VL.measureFont = f; }
    var t = m.measureText('中Ag');
    var asc = t.fontBoundingBoxAscent, desc = t.fontBoundingBoxDescent;
    if (!(asc > 0)) { asc = size * 0.88; desc = size * 0.24; }
    HEAPF32[ascPtr >> 2] = asc;
    HEAPF32[descPtr >> 2] = desc;
  },

  vl_label_create__deps: ['$VL'],
  vl_label_create: function (w, h) {
    return VL.newBitmap(w, h);
  },

  // A label's glyphs in one call (a call out of the wasm and back for each
  // glyph cost the first frame more than the drawing), each style set only
  // when it changes.
  vl_label_glyphs__deps: ['$VL'],
  vl_label_glyphs: function (id, ptr, count) {
    var l = VL.bitmaps[id];
    if (!l) return;
    var ctx = l.ctx;
    var fill = '';
    for (var i = 0, at = ptr >> 2; i < count; ++i, at += 9) {
      var f = VL.font(HEAPF32[at + 3], HEAPF32[at + 4] !== 0);
      if (l.font !== f) { ctx.font = f; l.font = f; }
      var c = VL.css(HEAPF32[at + 5], HEAPF32[at + 6], HEAPF32[at + 7], HEAPF32[at + 8]);
      if (fill !== c) { ctx.fillStyle = c; fill = c; }
      ctx.fillText(String.fromCodePoint(HEAPF32[at + 2]), HEAPF32[at], HEAPF32[at + 1]);
    }
  },

  vl_sprite_epoch__deps: ['$VL'],
  vl_sprite_epoch: function () {
    return VL.spriteEpoch;
  },

  vl_sprite_bake__deps: ['$VL'],
  vl_sprite_bake: function (pathPtr, fill, pw, ph, flipX, flipY, r, g, b) {
    var path = UTF8ToString(pathPtr);
    var img = VL.image(path);
    if (!img) {
      var s = VL.sprites[path];
      return s && s.state < 0 ? -1 : 0;
    }
    var sw = img.width * fill;
    if (sw < 0.5 || !VL.smoothFor(pw / sw, ph / img.height, true)) return -1;
    var white = r > 0.996 && g > 0.996 && b > 0.996;
    var src = white ? img : VL.tinted(img, r, g, b);
    var id = VL.newBitmap(pw, ph);
    var x = VL.bitmaps[id].ctx;
    // Resampled once, so it may as well be done well: mipmapped, which a
    // picture drawn at half its size (a 2x twin) needs not to shimmer.
    x.imageSmoothingEnabled = true;
    x.imageSmoothingQuality = 'medium';
    x.setTransform(flipX ? -1 : 1, 0, 0, flipY ? -1 : 1, flipX ? pw : 0, flipY ? ph : 0);
    x.drawImage(src, 0, 0, sw, img.height, 0, 0, pw, ph);
    return id;
  },

  vl_bitmap_draw__deps: ['$VL'],
  vl_bitmap_draw: function (id, x, y, w, h, alpha, smooth) {
    var l = VL.bitmaps[id];
    if (!l) return;
    var ctx = VL.ctx;
    ctx.imageSmoothingEnabled = !!smooth;
    ctx.globalAlpha = Math.min(1, Math.max(0, alpha));
    ctx.drawImage(l.canvas, x, y, w, h);
    ctx.globalAlpha = 1;
  },

  vl_bitmap_free__deps: ['$VL'],
  vl_bitmap_free: function (id) {
    var l = VL.bitmaps[id];
    if (!l) return;
    // Zero-sized canvases give their memory back at once.
    l.canvas.width = 0;
    l.canvas.height = 0;
    delete VL.bitmaps[id];
  },

  vl_page_install__deps: ['$VL'],
  vl_page_install: function () {
    VL.context();
    var canvas = VL.canvas;
    var pointer = null;  // one pointer at a time: the first finger or the mouse button
    var toBuffer = function (e) {
      var rect = canvas.getBoundingClientRect();
      return [(e.clientX - rect.left) * (canvas.width / Math.max(1, rect.width)),
              (e.clientY - rect.top) * (canvas.height / Math.max(1, rect.height))];
    };
    var send = function (kind, e) {
      var p = toBuffer(e);
      // The event's own time (performance.now()'s clock), not the frame's.
      var t = e.timeStamp > 0 ? e.timeStamp : performance.now();
      Module['_vl_web_pointer'](kind, p[0], p[1], t);
    };
    canvas.addEventListener('pointerdown', function (e) {
      if (pointer !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      pointer = e.pointerId;
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* already released */ }
      e.preventDefault();
      send(0, e);
    });
    canvas.addEventListener('pointermove', function (e) {
      if (e.pointerId !== pointer) return;
      e.preventDefault();
      send(1, e);
    });
    var end = function (e) {
      if (e.pointerId !== pointer) return;
      pointer = null;
      e.preventDefault();
      send(2, e);
    };
    canvas.addEventListener('pointerup', end);
    canvas.addEventListener('pointercancel', end);
    canvas.addEventListener('wheel', function (e) {
      e.preventDefault();
      var p = toBuffer(e);
      // Lines and pages as the browser's usual pixel amounts.
      var unit = e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? canvas.clientHeight : 1;
      Module['_vl_web_wheel'](e.deltaY * unit * (canvas.width / Math.max(1, canvas.clientWidth)), p[0], p[1]);
    }, { passive: false });
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

    // Phones do not fire unload reliably: the page going out of sight is the
    // moment to pause and save.
    var visibility = function () {
      Module['_vl_web_visibility'](document.visibilityState === 'hidden' ? 0 : 1);
    };
    document.addEventListener('visibilitychange', visibility);
    window.addEventListener('pagehide', function () { Module['_vl_web_visibility'](0); });
    window.addEventListener('pageshow', visibility);

    var refit = function () { if (VL.fit()) VL.wake(); };
    window.addEventListener('resize', refit);
    if (typeof ResizeObserver === 'function') new ResizeObserver(refit).observe(canvas);
  },

  vl_page_ready: function () {
    Module['vorluneReady'] = true;
  },

  vl_page_first_frame__deps: ['$VL'],
  vl_page_first_frame: function () {
    VL.firstDrawn = true;
    if (VL.startedNow) VL.startedNow();
    if (Module['vorluneFirstFrame']) Module['vorluneFirstFrame']();
  },

  vl_page_fatal: function (msgPtr) {
    var msg = UTF8ToString(msgPtr);
    // The engine's lines held back for the first frame say what led here.
    if (Module['vorluneReleaseLines']) Module['vorluneReleaseLines']();
    // The game stopped: the page's own failure, so an error on the console.
    console.error('vorlune: ' + msg);
    Module['vorluneError'] = msg;
    var splash = document.getElementById('splash');
    if (splash) {
      splash.style.display = 'flex';
      splash.classList.add('failed');
      var note = splash.querySelector('.note');
      if (note) note.textContent = '出错了：' + msg;
    }
  },

  vl_page_flush_saves: function () {
    Module['vorluneFlushSaves']();
  },
});
