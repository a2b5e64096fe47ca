// The page's sound (declared in audio_bridge.h): Web Audio, started by the
// first touch as browsers require, and navigator.vibrate. Linked with
// --js-library.

mergeInto(LibraryManager.library, {
  $VLA__deps: ['$FS'],
  $VLA: {
    ctx: null,
    master: null,
    groups: {},     // group -> GainNode
    groupGain: {},  // group -> wanted gain (kept until the context exists)
    sounds: {},     // id -> {path, group, buffer, decoding}
    voices: {},     // id -> [{src, gain}], oldest first
    music: null,    // {id, src, gain}
    wantMusic: { id: -1, volume: 1 },
    paused: false,
    // For the page test: voices started by name, and the track playing.
    started: {},

    group: function (g) {
      if (!VLA.groups[g]) {
        var n = VLA.ctx.createGain();
        n.gain.value = g in VLA.groupGain ? VLA.groupGain[g] : 1;
        n.connect(VLA.master);
        VLA.groups[g] = n;
      }
      return VLA.groups[g];
    },
    // The first touch: the context, then every file decoded in the order
    // it was registered (the effects before the music).
    unlock: function () {
      if (VLA.ctx) {
        if (!VLA.paused && VLA.ctx.state === 'suspended') VLA.ctx.resume();
        return;
      }
      var AC = window.AudioContext || window.webkitAudioContext;
      if (!AC) {
        console.warn('vorlune: this browser has no Web Audio; the game plays silently');
        VLA.ctx = false;
        return;
      }
      try {
        VLA.ctx = new AC({ latencyHint: 'interactive' });
      } catch (e) {
        console.warn('vorlune: no sound (' + e.message + '); the game plays silently');
        VLA.ctx = false;
        return;
      }
      VLA.master = VLA.ctx.createGain();
      VLA.master.connect(VLA.ctx.destination);
      if (VLA.paused) VLA.ctx.suspend();
      var ids = Object.keys(VLA.sounds).map(Number).sort(function (a, b) { return a - b; });
      var next = function (i) {
        if (i >= ids.length) return;
        VLA.decode(ids[i]).then(function () { next(i + 1); });
      };
      next(0);
    },
    decode: function (id) {
      var s = VLA.sounds[id];
      var bytes;
      try {
        bytes = FS.readFile(s.path);
      } catch (e) {
        // In the page's second download, which is not in yet.
        if (Module['vorluneRest']) return Module['vorluneRest'].then(function () { return VLA.decode(id); });
        console.error('vorlune: no sound file ' + s.path);
        return Promise.resolve();
      }
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      return new Promise(function (done) {
        VLA.ctx.decodeAudioData(copy, function (buffer) {
          s.buffer = buffer;
          if (VLA.wantMusic.id === id && !VLA.music) VLA.startMusic(0);
          done();
        }, function () {
          console.error('vorlune: cannot decode ' + s.path);
          done();
        });
      });
    },
    fadeOut: function (gainNode, src, seconds) {
      var t = VLA.ctx.currentTime;
      gainNode.gain.cancelScheduledValues(t);
      gainNode.gain.setValueAtTime(gainNode.gain.value, t);
      gainNode.gain.linearRampToValueAtTime(0, t + seconds);
      try { src.stop(t + seconds + 0.01); } catch (e) { /* already stopped */ }
    },
    startMusic: function (fade) {
      var want = VLA.wantMusic;
      var s = VLA.sounds[want.id];
      if (!s || !s.buffer) return;
      var src = VLA.ctx.createBufferSource();
      src.buffer = s.buffer;
      src.loop = true;
      var g = VLA.ctx.createGain();
      var t = VLA.ctx.currentTime;
      g.gain.setValueAtTime(fade > 0 ? 0 : want.volume, t);
      if (fade > 0) g.gain.linearRampToValueAtTime(want.volume, t + fade);
      src.connect(g);
      g.connect(VLA.group(s.group));
      src.start();
      VLA.music = { id: want.id, src: src, gain: g };
    },
  },

  vl_audio_load__deps: ['$VLA', '$FS'],
  vl_audio_load: function (id, path, group) {
    VLA.sounds[id] = { path: UTF8ToString(path), group: group, buffer: null };
    if (!VLA.installed) {
      VLA.installed = true;
      var unlock = function () { VLA.unlock(); };
      ['pointerdown', 'touchend', 'keydown'].forEach(function (ev) {
        window.addEventListener(ev, unlock, { capture: true });
      });
      Module['audioState'] = function () {
        return {
          context: VLA.ctx ? VLA.ctx.state : 'none',
          started: Object.assign({}, VLA.started),
          music: VLA.music ? VLA.sounds[VLA.music.id].path : '',
        };
      };
    }
  },

  vl_audio_play__deps: ['$VLA'],
  vl_audio_play: function (id, volume, pitch, maxVoices) {
    var s = VLA.sounds[id];
    if (!VLA.ctx || VLA.ctx.state !== 'running' || !s || !s.buffer) return;
    var list = VLA.voices[id] || (VLA.voices[id] = []);
    while (list.length >= maxVoices) {
      var old = list.shift();
      VLA.fadeOut(old.gain, old.src, 0.005);
    }
    var src = VLA.ctx.createBufferSource();
    src.buffer = s.buffer;
    src.playbackRate.value = pitch;
    var g = VLA.ctx.createGain();
    g.gain.value = volume;
    src.connect(g);
    g.connect(VLA.group(s.group));
    var voice = { src: src, gain: g };
    list.push(voice);
    src.onended = function () {
      var i = list.indexOf(voice);
      if (i >= 0) list.splice(i, 1);
      g.disconnect();
    };
    src.start();
    var name = s.path.replace(/^.*\//, '').replace(/\.[^.]*$/, '');
    VLA.started[name] = (VLA.started[name] || 0) + 1;
  },

  vl_audio_music__deps: ['$VLA'],
  vl_audio_music: function (id, volume, fadeSeconds) {
    VLA.wantMusic = { id: id, volume: volume };
    if (!VLA.ctx) return;
    if (VLA.music) {
      VLA.fadeOut(VLA.music.gain, VLA.music.src, Math.max(0.01, fadeSeconds));
      VLA.music = null;
    }
    if (id >= 0) VLA.startMusic(fadeSeconds);
  },

  vl_audio_group_gain__deps: ['$VLA'],
  vl_audio_group_gain: function (group, gain) {
    VLA.groupGain[group] = gain;
    if (!VLA.ctx || !VLA.groups[group]) return;
    VLA.groups[group].gain.setTargetAtTime(gain, VLA.ctx.currentTime, 0.005);
  },

  vl_audio_pause__deps: ['$VLA'],
  vl_audio_pause: function (paused) {
    VLA.paused = !!paused;
    if (!VLA.ctx) return;
    if (paused) VLA.ctx.suspend();
    else VLA.ctx.resume();
  },

  vl_page_can_vibrate: function () {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
  },
  vl_page_vibrate: function (ms) {
    try { navigator.vibrate(ms); } catch (e) { /* refused: no buzz */ }
  },
});
