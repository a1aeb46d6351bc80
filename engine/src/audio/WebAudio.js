// SPDX-License-Identifier: MIT
// The browser's sounds, played with Web Audio for WebAudioBackend.cpp (an emscripten JS library,
// linked into every page that links the engine). One AudioContext for the visit; effects and
// music each go through a gain node of their own (the master x effects and master x music gains)
// to the speakers. Every file is read once from the preloaded file system and decoded by the
// browser, off the main thread, and kept for the visit.
//
// A sound asked for before its file is decoded:
//  - an effect plays when the decoding ends if it is at most LATE_SECONDS past its time, and is
//    dropped otherwise: a tap heard long after the finger lifted sounds like a fault, not a reply;
//  - a loop starts when the decoding ends if its stroke is still going on;
//  - music starts when the decoding ends if it is still the music wanted.
// All files are decoded as the backend opens, so in practice only the first moments wait.
//
// Browsers let a page's audio start only after the player's first touch, click or key: until
// then the context is suspended. Music asked for before that is started on the suspended
// context and is heard from its beginning when the first touch resumes it; effects and loops
// asked for before it are dropped (they would all sound at once at the first touch).
//
// The page's test reads Module.salonAudio: what was asked for, what was decoded and started,
// and a meter of what goes to the speakers.
var LibrarySalonWebAudio = {
  $SalonAudio__deps: ['$FS', 'malloc'],
  $SalonAudio: {
    LATE_SECONDS: 0.15,
    // The hook's lists keep the latest names only, so that a long visit does not grow them.
    KEPT_NAMES: 1000,
    // Effects sounding at once; one more is not heard (as the mixer's busy channels).
    MAX_EFFECT_VOICES: 32,
    GESTURES: ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'keydown'],

    ctx: null,
    effectsBus: null,
    musicBus: null,
    analyser: null,
    sounds: {}, // path -> {buffer, failed, waiting: [function(buffer)]}
    loops: {},  // loop id -> {name, voice, stopped}
    music: null, // {path, voice}: the music playing or waiting for its file
    effectVoices: 0,
    pausedByGame: false,
    gestureSeen: false,
    logLines: [],
    hook: null,

    nameOf: function(path) {
      return path.replace(/^.*\//, '').replace(/\.ogg$/, '');
    },

    // The hook's record of what was asked for: the list keeps the latest names, the count all.
    record: function(list, name) {
      var hook = SalonAudio.hook;
      hook[list].push(name);
      hook[list + 'Count']++;
      if (hook[list].length > SalonAudio.KEPT_NAMES) hook[list].splice(0, hook[list].length - SalonAudio.KEPT_NAMES);
    },

    unlocked: function() {
      return SalonAudio.gestureSeen || SalonAudio.ctx.state === 'running';
    },

    log: function(line) {
      SalonAudio.logLines.push(line);
    },

    onGesture: function() {
      SalonAudio.gestureSeen = true;
      var ctx = SalonAudio.ctx;
      if (!ctx || SalonAudio.pausedByGame || ctx.state === 'running' || ctx.state === 'closed') return;
      var p = ctx.resume();
      if (p && p.catch) p.catch(function() {});
    },

    // Calls then(buffer) once the file is decoded (at once if it already is); never for a file
    // that cannot be read or decoded, which is logged the first time only.
    withSound: function(path, then) {
      var s = SalonAudio.sounds[path];
      if (!s) s = SalonAudio.decode(path);
      if (s.buffer) then(s.buffer);
      else if (!s.failed) s.waiting.push(then);
    },

    decode: function(path) {
      var hook = SalonAudio.hook;
      var s = {buffer: null, failed: false, waiting: []};
      SalonAudio.sounds[path] = s;
      var fail = function(why) {
        if (s.failed || s.buffer) return;
        s.failed = true;
        s.waiting = [];
        hook.failed++;
        SalonAudio.log('Audio: cannot play "' + path + '" (' + why + '); it is skipped');
      };
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        fail('no such file');
        return s;
      }
      var began = performance.now();
      if (!hook.decodeBegan) hook.decodeBegan = began;
      var ok = function(buffer) {
        if (s.failed || s.buffer) return;
        s.buffer = buffer;
        hook.decoded++;
        hook.decodedSeconds += buffer.duration;
        hook.decodeEnded = performance.now();
        var waiting = s.waiting;
        s.waiting = [];
        waiting.forEach(function(then) { then(buffer); });
      };
      var bad = function(e) {
        fail('the browser cannot decode it: ' + (e && e.message ? e.message : String(e)));
      };
      try {
        // decodeAudioData takes the bytes over: it gets a copy of its own.
        var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        var promise = SalonAudio.ctx.decodeAudioData(copy, ok, bad);
        if (promise && promise.then) promise.then(ok, bad);
      } catch (e) {
        bad(e);
      }
      return s;
    },

    startVoice: function(buffer, bus, volume, loop, when, fadeIn) {
      var ctx = SalonAudio.ctx;
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      var gain = ctx.createGain();
      if (fadeIn > 0) {
        gain.gain.setValueAtTime(0, when);
        gain.gain.linearRampToValueAtTime(volume, when + fadeIn);
      } else {
        gain.gain.value = volume;
      }
      source.connect(gain);
      gain.connect(bus);
      var hook = SalonAudio.hook;
      hook.sourcesStarted++;
      hook.live++;
      source.onended = function() {
        hook.live--;
        source.disconnect();
        gain.disconnect();
      };
      source.start(when);
      return {source: source, gain: gain};
    },

    // Fades the voice to silence from now and stops it there.
    fadeOut: function(voice, seconds) {
      var now = SalonAudio.ctx.currentTime;
      var g = voice.gain.gain;
      var from = g.value;
      g.cancelScheduledValues(now);
      g.setValueAtTime(from, now);
      if (seconds > 0) g.linearRampToValueAtTime(0, now + seconds);
      try {
        voice.source.stop(now + Math.max(0, seconds));
      } catch (e) {
        // already stopped
      }
    },

    // The largest sample sent to the speakers over the next `ms` (the page's test's meter).
    meter: function(ms) {
      var ctx = SalonAudio.ctx;
      if (!SalonAudio.analyser) {
        var a = ctx.createAnalyser();
        a.fftSize = 2048;
        SalonAudio.effectsBus.disconnect();
        SalonAudio.musicBus.disconnect();
        SalonAudio.effectsBus.connect(a);
        SalonAudio.musicBus.connect(a);
        a.connect(ctx.destination);
        SalonAudio.analyser = a;
      }
      var data = new Float32Array(SalonAudio.analyser.fftSize);
      var peak = 0;
      var until = performance.now() + ms;
      return new Promise(function(resolve) {
        var look = function() {
          SalonAudio.analyser.getFloatTimeDomainData(data);
          for (var i = 0; i < data.length; ++i) peak = Math.max(peak, Math.abs(data[i]));
          if (performance.now() >= until) resolve(peak);
          else setTimeout(look, 10);
        };
        look();
      });
    },
  },

  salon_audio_open__deps: ['$SalonAudio'],
  salon_audio_open: function(soundsDirectory) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var ctx;
    try {
      ctx = new Context();
    } catch (e) {
      return 0;
    }
    SalonAudio.ctx = ctx;
    SalonAudio.effectsBus = ctx.createGain();
    SalonAudio.musicBus = ctx.createGain();
    SalonAudio.effectsBus.connect(ctx.destination);
    SalonAudio.musicBus.connect(ctx.destination);
    var hook = {
      context: ctx,
      openedAs: ctx.state, // 'suspended' until the page has had a touch, a click or a key
      files: 0,       // the sounds found, each decoded at once
      asked: [],      // effects and loops as the game's journal lists them (the latest)
      askedCount: 0,
      musicAsked: [], // music, in order (the latest)
      musicAskedCount: 0,
      decoded: 0,
      failed: 0,
      decodedSeconds: 0,
      decodeBegan: 0,
      decodeEnded: 0,
      sourcesStarted: 0,
      live: 0,
      music: '',      // the music playing ('' for none)
      gains: {effects: 1, music: 1},
      dropped: {beforeFirstTouch: 0, late: 0, busy: 0},
      meter: SalonAudio.meter,
    };
    SalonAudio.hook = hook;
    Module.salonAudio = hook;
    SalonAudio.GESTURES.forEach(function(type) {
      window.addEventListener(type, SalonAudio.onGesture, true);
    });
    var probe = document.createElement('audio');
    var vorbis = probe.canPlayType ? probe.canPlayType('audio/ogg; codecs="vorbis"') : '';
    SalonAudio.log('Audio: Web Audio at ' + ctx.sampleRate + ' Hz; Ogg Vorbis: ' +
                   (vorbis || 'not played by this browser'));
    // Every sound decoded now, so that none waits when the game first asks for it.
    var dir = UTF8ToString(soundsDirectory);
    var names = [];
    try {
      names = FS.readdir(dir);
    } catch (e) {
      SalonAudio.log('Audio: no sounds in "' + dir + '"');
    }
    names.forEach(function(name) {
      if (!/\.ogg$/.test(name)) return;
      hook.files++;
      SalonAudio.withSound(dir + '/' + name, function() {});
    });
    return 1;
  },

  salon_audio_close__deps: ['$SalonAudio'],
  salon_audio_close: function() {
    var ctx = SalonAudio.ctx;
    if (!ctx) return;
    SalonAudio.GESTURES.forEach(function(type) {
      window.removeEventListener(type, SalonAudio.onGesture, true);
    });
    ctx.close();
    SalonAudio.ctx = null;
    SalonAudio.sounds = {};
    SalonAudio.loops = {};
    SalonAudio.music = null;
    SalonAudio.analyser = null;
    SalonAudio.effectVoices = 0;
  },

  salon_audio_play_effect__deps: ['$SalonAudio'],
  salon_audio_play_effect: function(pathPtr, volume, delaySeconds) {
    var path = UTF8ToString(pathPtr);
    var hook = SalonAudio.hook;
    SalonAudio.record('asked', SalonAudio.nameOf(path));
    if (!SalonAudio.unlocked()) {
      hook.dropped.beforeFirstTouch++;
      return;
    }
    var ctx = SalonAudio.ctx;
    var due = ctx.currentTime + delaySeconds;
    SalonAudio.withSound(path, function(buffer) {
      var now = ctx.currentTime;
      if (now > due + SalonAudio.LATE_SECONDS) {
        hook.dropped.late++;
        return;
      }
      if (SalonAudio.effectVoices >= SalonAudio.MAX_EFFECT_VOICES) {
        hook.dropped.busy++;
        return;
      }
      var voice = SalonAudio.startVoice(buffer, SalonAudio.effectsBus, volume, false, Math.max(now, due), 0);
      SalonAudio.effectVoices++;
      voice.source.addEventListener('ended', function() { SalonAudio.effectVoices--; });
    });
  },

  salon_audio_start_loop__deps: ['$SalonAudio'],
  salon_audio_start_loop: function(loop, pathPtr, volume) {
    var path = UTF8ToString(pathPtr);
    var entry = {name: SalonAudio.nameOf(path), voice: null, stopped: false};
    SalonAudio.loops[loop] = entry;
    SalonAudio.record('asked', entry.name);
    if (!SalonAudio.unlocked()) {
      SalonAudio.hook.dropped.beforeFirstTouch++;
      return;
    }
    SalonAudio.withSound(path, function(buffer) {
      if (entry.stopped) return;
      entry.voice = SalonAudio.startVoice(buffer, SalonAudio.effectsBus, volume, true, SalonAudio.ctx.currentTime, 0);
    });
  },

  salon_audio_stop_loop__deps: ['$SalonAudio'],
  salon_audio_stop_loop: function(loop, fadeSeconds) {
    var entry = SalonAudio.loops[loop];
    if (!entry) return;
    delete SalonAudio.loops[loop];
    entry.stopped = true;
    SalonAudio.record('asked', entry.name + ':stop');
    if (entry.voice) SalonAudio.fadeOut(entry.voice, fadeSeconds);
  },

  salon_audio_play_music__deps: ['$SalonAudio'],
  salon_audio_play_music: function(pathPtr, fadeSeconds) {
    var path = UTF8ToString(pathPtr);
    var hook = SalonAudio.hook;
    SalonAudio.record('musicAsked', SalonAudio.nameOf(path));
    var old = SalonAudio.music;
    if (old && old.voice) SalonAudio.fadeOut(old.voice, fadeSeconds);
    var entry = {path: path, voice: null};
    SalonAudio.music = entry;
    hook.music = SalonAudio.nameOf(path);
    SalonAudio.withSound(path, function(buffer) {
      if (SalonAudio.music !== entry) return;
      entry.voice = SalonAudio.startVoice(buffer, SalonAudio.musicBus, 1, true, SalonAudio.ctx.currentTime,
                                          fadeSeconds);
    });
  },

  salon_audio_stop_music__deps: ['$SalonAudio'],
  salon_audio_stop_music: function(fadeSeconds) {
    var entry = SalonAudio.music;
    SalonAudio.music = null;
    SalonAudio.hook.music = '';
    if (entry && entry.voice) SalonAudio.fadeOut(entry.voice, fadeSeconds);
  },

  // The game's background: the context holds every sound where it is, and its clock with them,
  // so a row of chimes goes on where it stopped.
  salon_audio_pause__deps: ['$SalonAudio'],
  salon_audio_pause: function() {
    SalonAudio.pausedByGame = true;
    var p = SalonAudio.ctx.suspend();
    if (p && p.catch) p.catch(function() {});
  },

  // Before the first touch the browser refuses this; the touch resumes the context then.
  salon_audio_resume__deps: ['$SalonAudio'],
  salon_audio_resume: function() {
    SalonAudio.pausedByGame = false;
    if (!SalonAudio.unlocked()) return;
    var p = SalonAudio.ctx.resume();
    if (p && p.catch) p.catch(function() {});
  },

  salon_audio_set_gains__deps: ['$SalonAudio'],
  salon_audio_set_gains: function(effects, music) {
    var now = SalonAudio.ctx.currentTime;
    // A short glide rather than a jump, which would click.
    SalonAudio.effectsBus.gain.setTargetAtTime(effects, now, 0.01);
    SalonAudio.musicBus.gain.setTargetAtTime(music, now, 0.01);
    SalonAudio.hook.gains = {effects: effects, music: music};
  },

  // The lines to log since the last call, one a line, in memory the caller frees; 0 for none.
  salon_audio_take_log__deps: ['$SalonAudio', 'malloc'],
  salon_audio_take_log: function() {
    if (!SalonAudio.logLines.length) return 0;
    var text = SalonAudio.logLines.join('\n');
    SalonAudio.logLines = [];
    var size = lengthBytesUTF8(text) + 1;
    var ptr = _malloc(size);
    if (!ptr) return 0;
    stringToUTF8(text, ptr, size);
    return ptr;
  },
};

mergeInto(LibraryManager.library, LibrarySalonWebAudio);
