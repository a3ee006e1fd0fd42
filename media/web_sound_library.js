// The page side of the browser's sound output (media/web_sound_output.cpp).
// Linked with --js-library.
mergeInto(LibraryManager.library, {
  $VaskarSound: {
    context: null,     // the Web Audio context, made at the first click or key
    music: null,       // the audio element of the piece playing or waiting
    effect: null,      // the buffer source playing
    buffers: {},       // decoded effects (promises), by file; plain data, as the
                       // library's objects are written out as text at link time
    unlocked: false,
    log: function(what, file, error) {
      console.warn('vaskar: cannot ' + what + ' ' + file + ': ' + (error && error.message || error));
    },
    unlock: function() {
      if (VaskarSound.unlocked) return;
      VaskarSound.unlocked = true;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (Context) {
        VaskarSound.context = new Context();
        VaskarSound.context.resume();
      }
      if (VaskarSound.music && VaskarSound.music.paused && !VaskarSound.music.vaskarHalted) {
        VaskarSound.music.play().catch(function(error) { VaskarSound.log('play', VaskarSound.music.src, error); });
      }
    },
  },

  vaskar_sound_start__deps: ['$VaskarSound'],
  vaskar_sound_start: function() {
    // Capture, so the click that unlocks sound may be the one that plays it.
    ['pointerdown', 'keydown'].forEach(function(type) {
      window.addEventListener(type, VaskarSound.unlock, {capture: true, once: true});
    });
  },

  vaskar_sound_music__deps: ['$VaskarSound'],
  vaskar_sound_music: function(file) {
    var name = UTF8ToString(file);
    if (VaskarSound.music) {
      VaskarSound.music.vaskarHalted = true;
      VaskarSound.music.pause();
    }
    window.vaskarMusicPlaying = '';
    var music = new Audio(name);
    music.loop = true;
    music.preload = 'auto';
    music.addEventListener('error', function() { VaskarSound.log('fetch', name, music.error); });
    // What plays, for the page's tests.
    music.addEventListener('playing', function() { window.vaskarMusicPlaying = name; });
    music.addEventListener('pause', function() {
      if (VaskarSound.music === music) window.vaskarMusicPlaying = '';
    });
    VaskarSound.music = music;
    window.vaskarMusic = name;
    if (VaskarSound.unlocked) {
      music.play().catch(function(error) { VaskarSound.log('play', name, error); });
    }
  },

  vaskar_sound_effect__deps: ['$VaskarSound'],
  vaskar_sound_effect: function(file) {
    var name = UTF8ToString(file);
    if (VaskarSound.effect) {
      try { VaskarSound.effect.stop(); } catch (e) {}
      VaskarSound.effect = null;
    }
    window.vaskarEffect = name;
    var context = VaskarSound.context;
    if (!context) return;  // no click yet: the page may not sound
    var buffer = VaskarSound.buffers[name];
    if (!buffer) {
      buffer = fetch(name)
        .then(function(response) {
          if (!response.ok) throw new Error('HTTP ' + response.status);
          return response.arrayBuffer();
        })
        .then(function(bytes) { return context.decodeAudioData(bytes); });
      buffer.catch(function(error) { VaskarSound.log('decode', name, error); });
      VaskarSound.buffers[name] = buffer;
    }
    var source = context.createBufferSource();
    VaskarSound.effect = source;
    buffer.then(function(decoded) {
      if (VaskarSound.effect !== source) return;  // replaced or halted meanwhile
      source.buffer = decoded;
      source.connect(context.destination);
      source.start();
      window.vaskarEffectPlayed = name;
    }, function() {});
  },

  vaskar_sound_halt__deps: ['$VaskarSound'],
  vaskar_sound_halt: function() {
    if (VaskarSound.effect) {
      try { VaskarSound.effect.stop(); } catch (e) {}
      VaskarSound.effect = null;
    }
    if (VaskarSound.music) {
      VaskarSound.music.vaskarHalted = true;
      VaskarSound.music.pause();
    }
    window.vaskarMusic = '';
  },
});
