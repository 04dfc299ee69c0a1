// The page around the game: checks that the browser can draw it, keeps a second tab off the
// player's progress, downloads the program and the game's files with a progress bar, passes the
// address's options on and shows what goes wrong in the page itself.
(function () {
  'use strict';

  var downloads = window.QUENZEL_DOWNLOADS;
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar div');
  var status = document.getElementById('status');
  var message = document.getElementById('message');
  var messageText = document.getElementById('message-text');
  var messageClose = document.getElementById('message-close');
  var stopped = false;

  // A fatal message stays: the game cannot go on. Others can be closed.
  function showMessage(text, fatal) {
    if (stopped) return;
    stopped = fatal;
    (fatal ? console.error : console.warn)('quenzel: ' + text);
    messageText.textContent = text;
    messageClose.hidden = fatal;
    message.hidden = false;
    if (fatal) loading.hidden = true;
  }
  messageClose.addEventListener('click', function () { message.hidden = true; });
  window.quenzelShowMessage = showMessage;

  window.addEventListener('error', function (event) {
    showMessage('The game stopped because of an error (' + event.message +
                '). Reload the page to play on.', true);
  });

  // ?level=3&seed=7&no-ads&mute&report-play becomes --level 3 --seed 7 --no-ads --mute
  // --report-play, as the desktop program takes them.
  function argumentsOf(search) {
    var words = [];
    new URLSearchParams(search).forEach(function (value, key) {
      words.push('--' + key);
      if (value !== '') words.push(value);
    });
    return words;
  }

  function canDraw() {
    var probe = document.createElement('canvas');
    try {
      return !!(window.WebGLRenderingContext && probe.getContext('webgl', {stencil: true}));
    } catch (e) {
      return false;
    }
  }

  var received = {};
  function showProgress() {
    var total = 0;
    var done = 0;
    Object.keys(downloads).forEach(function (name) {
      total += downloads[name];
      done += Math.min(received[name] || 0, downloads[name]);
    });
    var share = total > 0 ? done / total : 1;
    bar.style.width = Math.round(share * 100) + '%';
    status.textContent = 'Loading… ' + (done / 1048576).toFixed(1) + ' of ' +
        (total / 1048576).toFixed(1) + ' MB';
  }

  // The file's bytes, counted as they arrive (after the server's compression is undone).
  function download(name) {
    var refused = null;
    return fetch(name).then(function (response) {
      if (!response.ok) {
        throw refused = new Error(name + ' could not be loaded (HTTP ' + response.status + ' ' +
                        response.statusText + '). Reload the page; if that does not help, the ' +
                        'site is missing some of the game\'s files.');
      }
      if (!response.body || !response.body.getReader) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      var length = 0;
      function pump() {
        return reader.read().then(function (part) {
          if (part.done) return;
          chunks.push(part.value);
          length += part.value.length;
          received[name] = length;
          showProgress();
          return pump();
        });
      }
      return pump().then(function () {
        var bytes = new Uint8Array(length);
        var at = 0;
        chunks.forEach(function (chunk) { bytes.set(chunk, at); at += chunk.length; });
        return bytes.buffer;
      });
    }).catch(function (error) {
      if (error === refused) throw error;
      // The request, or the connection partway through the file.
      throw new Error(name + ' could not be loaded: the connection failed. Check the ' +
                      'connection and reload the page.');
    });
  }

  function start() {
    showProgress();
    Promise.all([download('quenzel.wasm'), download('quenzel.data')]).then(function (files) {
      status.textContent = 'Starting…';
      window.Module = {
        canvas: document.getElementById('canvas'),
        arguments: argumentsOf(window.location.search),
        wasmBinary: files[0],
        getPreloadedPackage: function () { return files[1]; },
        print: function (line) { console.log(line); },
        printErr: function (line) { console.warn(line); },
        onAbort: function (what) {
          showMessage('The game stopped (' + what + '). Reload the page to play on.', true);
        },
        qzShowMessage: showMessage,
        qzFirstFrame: function () {
          window.quenzelFirstFrameMs = performance.now();
          loading.hidden = true;
        },
      };
      var program = document.createElement('script');
      program.src = 'quenzel.js';
      program.onerror = function () {
        showMessage('quenzel.js could not be loaded. Check the connection and reload the page.',
                    true);
      };
      document.body.appendChild(program);
    }).catch(function (error) {
      showMessage(error.message, true);
    });
  }

  if (window.location.protocol === 'file:') {
    showMessage('Open the game through a web server (make serve does it), not as a file: ' +
                'browsers do not let a page opened from a file load the game\'s files.', true);
    return;
  }
  if (!canDraw()) {
    showMessage('This browser cannot draw the game: WebGL is turned off or missing. Turn on ' +
                'hardware acceleration in the browser\'s settings, or open the page in another ' +
                'browser.', true);
    return;
  }
  // Two tabs saving into one store would each undo the other's progress.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('quenzel-progress', {ifAvailable: true}, function (lock) {
      if (lock === null) {
        showMessage('Quenzel is already open in another tab or window of this browser. Play ' +
                    'on there, or close it and reload this page.', true);
        return undefined;
      }
      start();
      // Held while the page lives.
      return new Promise(function () {});
    });
  } else {
    console.warn('quenzel: this browser cannot tell whether the game is open in another tab; ' +
                 'play it in one tab at a time, or progress may be lost');
    start();
  }
})();
