// The page's half of the web backend: the canvas's size, input, the back button, the tab's
// visibility, Web Audio and writing the browser file system to the browser's storage. It calls
// the runner through the exported qz_web_* functions.
var QuenzelWebBackend = {
  $QZ: {
    canvas: null,
    designRatio: 0.6,
    // 'touch' or 'mouse' while one of them plays; the other is ignored until it lets go.
    pointer: null,
    finger: null,
    lastPoint: [0, 0],
    persisting: false,
    persistAgain: false,
    inBrowserBack: false,
    leaving: false,
    audio: null,

    // In the page when it has a place for messages, else on the console.
    showMessage: function (text, fatal) {
      if (Module['qzShowMessage']) {
        Module['qzShowMessage'](text, fatal);
      } else {
        (fatal ? console.error : console.warn)('quenzel: ' + text);
      }
    },

    fit: function () {
      var canvas = QZ.canvas;
      var width = Math.min(window.innerWidth, window.innerHeight * QZ.designRatio);
      var height = width / QZ.designRatio;
      canvas.style.width = width + 'px';
      canvas.style.height = height + 'px';
      var density = window.devicePixelRatio || 1;
      canvas.width = Math.max(1, Math.round(width * density));
      canvas.height = Math.max(1, Math.round(height * density));
      Module['_qz_web_canvas_resized']();
    },

    send: function (phase, clientX, clientY) {
      QZ.lastPoint = [clientX, clientY];
      var box = QZ.canvas.getBoundingClientRect();
      Module['_qz_web_pointer'](phase, clientX - box.left, clientY - box.top, box.width,
                                box.height);
    },

    touched: function (changed, id) {
      for (var i = 0; i < changed.length; i++) {
        if (changed[i].identifier === id) return changed[i];
      }
      return null;
    },

    onTouch: function (event) {
      // No scrolling, zooming, text selection or made-up mouse events from the game's fingers.
      event.preventDefault();
      QZ.startAudio();
      var changed = event.changedTouches;
      if (event.type === 'touchstart') {
        if (QZ.pointer !== null) return;
        QZ.pointer = 'touch';
        QZ.finger = changed[0].identifier;
        QZ.send(0, changed[0].clientX, changed[0].clientY);
        return;
      }
      if (QZ.pointer !== 'touch') return;
      var touch = QZ.touched(changed, QZ.finger);
      if (touch === null) return;
      if (event.type === 'touchmove') {
        QZ.send(1, touch.clientX, touch.clientY);
      } else {
        QZ.pointer = null;
        // A touch the browser took away (a system gesture) plays no move.
        QZ.send(event.type === 'touchcancel' ? 3 : 2, touch.clientX, touch.clientY);
      }
    },

    onMouse: function (event) {
      if (event.button !== 0 && event.type !== 'mousemove') return;
      if (event.type !== 'mousemove') QZ.startAudio();
      if (event.type === 'mousedown') {
        if (QZ.pointer !== null) return;
        event.preventDefault();
        QZ.pointer = 'mouse';
        QZ.send(0, event.clientX, event.clientY);
        return;
      }
      if (QZ.pointer !== 'mouse') return;
      if (event.type === 'mousemove') {
        QZ.send(1, event.clientX, event.clientY);
      } else {
        QZ.pointer = null;
        QZ.send(2, event.clientX, event.clientY);
      }
    },

    onKey: function (event) {
      QZ.startAudio();
      if (event.key === 'Escape' && !event.repeat) {
        event.preventDefault();
        Module['_qz_web_back']();
      }
    },

    // The page keeps one entry of its own in the history, so that the back button comes here
    // first; it leaves only when the game answers the back key by quitting (on the title).
    onHistoryBack: function () {
      QZ.inBrowserBack = true;
      QZ.leaving = false;
      Module['_qz_web_back']();
      QZ.inBrowserBack = false;
      if (QZ.leaving) {
        history.back();
      } else {
        history.pushState({quenzel: true}, '');
      }
    },

    onVisibility: function () {
      var hidden = document.visibilityState === 'hidden';
      if (hidden && QZ.pointer !== null) {
        // The finger or button that was down is never seen coming up.
        QZ.pointer = null;
        QZ.send(3, QZ.lastPoint[0], QZ.lastPoint[1]);
      }
      Module['_qz_web_visibility'](hidden ? 1 : 0);
    },

    persist: function () {
      if (!Module['qzStorePersistent']) return;
      if (QZ.persisting) {
        QZ.persistAgain = true;
        return;
      }
      QZ.persisting = true;
      FS.syncfs(false, function (error) {
        QZ.persisting = false;
        if (error) {
          console.error('quenzel: progress could not be written to the browser\'s storage (' +
                        error + '); it is kept in this tab and written again at the next save');
        }
        if (QZ.persistAgain) {
          QZ.persistAgain = false;
          QZ.persist();
        }
      });
    },

    // Browsers keep sound off until the player first touches the page, and count only some
    // events (a finger lifted, a mouse button pressed) as that touch: every event tries.
    startAudio: function () {
      var audio = QZ.audioState();
      if (audio.unavailable) return;
      if (audio.context !== null) {
        if (audio.context.state === 'suspended') audio.context.resume();
        return;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        console.warn('quenzel: this browser has no Web Audio; the game plays without sound');
        audio.unavailable = true;
        return;
      }
      audio.context = new Context();
      audio.musicGain = audio.context.createGain();
      audio.musicGain.gain.value = audio.musicVolume;
      audio.musicGain.connect(audio.context.destination);
      audio.effectGain = audio.context.createGain();
      audio.effectGain.gain.value = audio.effectsVolume;
      audio.effectGain.connect(audio.context.destination);
      for (var path in audio.requested) QZ.decode(path);
      QZ.startMusic();
    },

    audioState: function () {
      if (QZ.audio === null) {
        QZ.audio = {context: null, unavailable: false, buffers: {}, requested: {}, effects: {},
                    music: null, musicSource: null, musicVolume: 1, effectsVolume: 1};
      }
      return QZ.audio;
    },

    // The decoded sound, or null while it is decoding (or cannot be).
    decode: function (path) {
      var audio = QZ.audioState();
      if (audio.buffers[path] !== undefined) return audio.buffers[path];
      audio.requested[path] = true;
      if (audio.context === null) return null;
      audio.buffers[path] = null;
      var bytes;
      try {
        bytes = FS.readFile(path);
      } catch (e) {
        console.error('quenzel: cannot read the sound "' + path + '"');
        return null;
      }
      audio.context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset,
                                                       bytes.byteOffset + bytes.byteLength),
        function (buffer) {
          audio.buffers[path] = buffer;
          if (audio.music !== null && audio.music.path === path) QZ.startMusic();
        },
        function () {
          console.error('quenzel: this browser cannot decode the sound "' + path +
                        '"; it stays silent');
        });
      return null;
    },

    startMusic: function () {
      var audio = QZ.audio;
      var music = audio === null ? null : audio.music;
      if (music === null || music.paused || audio.context === null || audio.musicSource !== null)
        return;
      var buffer = QZ.decode(music.path);
      if (buffer === null) return;
      var source = audio.context.createBufferSource();
      source.buffer = buffer;
      source.loop = music.loop;
      source.connect(audio.musicGain);
      var offset = music.offset % buffer.duration;
      source.start(0, offset);
      music.startedAt = audio.context.currentTime - offset;
      audio.musicSource = source;
    },

    stopMusicSource: function () {
      var audio = QZ.audio;
      if (audio === null || audio.musicSource === null) return;
      audio.musicSource.stop();
      audio.musicSource.disconnect();
      audio.musicSource = null;
    },
  },

  qz_web_install__deps: ['$QZ'],
  qz_web_install: function (selector, designWidth, designHeight) {
    var canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    QZ.canvas = canvas;
    if (designWidth > 0 && designHeight > 0) QZ.designRatio = designWidth / designHeight;
    QZ.fit();
    window.addEventListener('resize', QZ.fit);
    var options = {passive: false};
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (kind) {
      canvas.addEventListener(kind, QZ.onTouch, options);
    });
    canvas.addEventListener('mousedown', QZ.onMouse);
    window.addEventListener('mousemove', QZ.onMouse);
    window.addEventListener('mouseup', QZ.onMouse);
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    // The renderer's textures and programs went with the context; a new page makes them again.
    canvas.addEventListener('webglcontextlost', function (event) {
      event.preventDefault();
      var text = 'The browser reset its graphics, so the game cannot draw any more. Reload the ' +
                 'page to play on: your progress is kept.';
      QZ.showMessage(text, true);
      // Paused, silent and saved, as in a hidden tab.
      Module['_qz_web_visibility'](1);
    });
    window.addEventListener('keydown', QZ.onKey);
    document.addEventListener('visibilitychange', QZ.onVisibility);
    window.addEventListener('pagehide', QZ.persist);
    history.pushState({quenzel: true}, '');
    window.addEventListener('popstate', QZ.onHistoryBack);
    return 1;
  },

  qz_web_mount_persistent_folder__deps: ['$FS', '$IDBFS'],
  qz_web_mount_persistent_folder: function (folder) {
    var path = UTF8ToString(folder);
    var ready = function (persistent) {
      Module['qzStorePersistent'] = persistent;
      Module['_qz_web_files_ready'](persistent ? 1 : 0);
    };
    try {
      FS.mkdir(path);
      FS.mount(IDBFS, {}, path);
    } catch (e) {
      console.error('quenzel: cannot mount the browser\'s storage at ' + path + ': ' + e);
      ready(false);
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        console.error('quenzel: the browser\'s storage cannot be read (' + error + ')');
      }
      ready(!error);
    });
  },

  qz_web_first_frame: function () {
    if (Module['qzFirstFrame']) Module['qzFirstFrame']();
  },

  qz_web_persist_files__deps: ['$QZ', '$FS'],
  qz_web_persist_files: function () {
    QZ.persist();
  },

  qz_web_leave__deps: ['$QZ'],
  qz_web_leave: function () {
    if (QZ.inBrowserBack) {
      QZ.leaving = true;
    } else {
      console.log('quenzel: the game stays open; close the tab to leave it');
    }
  },

  qz_web_show_message__deps: ['$QZ'],
  qz_web_show_message: function (text, fatal) {
    QZ.showMessage(UTF8ToString(text), fatal !== 0);
  },

  qz_web_audio_preload__deps: ['$QZ', '$FS'],
  qz_web_audio_preload: function (path) {
    QZ.decode(UTF8ToString(path));
  },

  qz_web_audio_play_music__deps: ['$QZ', '$FS'],
  qz_web_audio_play_music: function (path, loop) {
    var audio = QZ.audioState();
    QZ.stopMusicSource();
    audio.music = {path: UTF8ToString(path), loop: loop !== 0, offset: 0, startedAt: 0,
                   paused: false};
    QZ.startMusic();
  },

  qz_web_audio_stop_music__deps: ['$QZ'],
  qz_web_audio_stop_music: function () {
    QZ.stopMusicSource();
    QZ.audioState().music = null;
  },

  qz_web_audio_pause_music__deps: ['$QZ'],
  qz_web_audio_pause_music: function () {
    var audio = QZ.audioState();
    if (audio.music === null || audio.music.paused) return;
    if (audio.musicSource !== null) {
      audio.music.offset = audio.context.currentTime - audio.music.startedAt;
    }
    audio.music.paused = true;
    QZ.stopMusicSource();
  },

  qz_web_audio_resume_music__deps: ['$QZ', '$FS'],
  qz_web_audio_resume_music: function () {
    var audio = QZ.audioState();
    if (audio.music === null || !audio.music.paused) return;
    audio.music.paused = false;
    QZ.startMusic();
  },

  qz_web_audio_set_music_volume__deps: ['$QZ'],
  qz_web_audio_set_music_volume: function (volume) {
    var audio = QZ.audioState();
    audio.musicVolume = volume;
    if (audio.context !== null) audio.musicGain.gain.value = volume;
  },

  qz_web_audio_play_effect__deps: ['$QZ', '$FS'],
  qz_web_audio_play_effect: function (id, path, loop, pitch, pan, gain) {
    var audio = QZ.audioState();
    var buffer = QZ.decode(UTF8ToString(path));
    if (audio.context === null || buffer === null) return;
    var context = audio.context;
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.loop = loop !== 0;
    if (pitch > 0) source.playbackRate.value = pitch;
    var volume = context.createGain();
    volume.gain.value = gain;
    var last = source.connect(volume);
    if (pan !== 0 && context.createStereoPanner) {
      var panner = context.createStereoPanner();
      panner.pan.value = Math.max(-1, Math.min(1, pan));
      last = last.connect(panner);
    }
    last.connect(audio.effectGain);
    source.onended = function () { delete audio.effects[id]; };
    audio.effects[id] = source;
    source.start();
  },

  qz_web_audio_stop_effect__deps: ['$QZ'],
  qz_web_audio_stop_effect: function (id) {
    var audio = QZ.audioState();
    var source = audio.effects[id];
    if (source === undefined) return;
    delete audio.effects[id];
    source.stop();
  },

  qz_web_audio_stop_all_effects__deps: ['$QZ'],
  qz_web_audio_stop_all_effects: function () {
    var audio = QZ.audioState();
    for (var id in audio.effects) audio.effects[id].stop();
    audio.effects = {};
  },

  qz_web_audio_set_effects_volume__deps: ['$QZ'],
  qz_web_audio_set_effects_volume: function (volume) {
    var audio = QZ.audioState();
    audio.effectsVolume = volume;
    if (audio.context !== null) audio.effectGain.gain.value = volume;
  },
};

mergeInto(LibraryManager.library, QuenzelWebBackend);
