// Runs before the game starts (linked with --pre-js).
//
// The save folder /save is a folder in memory whose records (*.json and
// their *.json.bak backups) are kept in the page's localStorage, one key
// each. localStorage is written synchronously, so a record copied out when
// the page is hidden or closed is safe at once: phones kill hidden tabs
// without warning and do not fire unload reliably, and an asynchronous copy
// (IndexedDB) started then may never finish.
var VORLUNE_SAVE_PREFIX = 'vorlune/save/';
var VORLUNE_SAVE_DIR = '/save';

function vorluneStorage() {
  try {
    return window.localStorage;
  } catch (e) {
    return null;  // storage switched off: saves last until the page is closed
  }
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(VORLUNE_SAVE_DIR);
  var store = vorluneStorage();
  if (!store) {
    console.error('vorlune: no localStorage; saves last until the page is closed');
    return;
  }
  for (var i = 0; i < store.length; ++i) {
    var key = store.key(i);
    if (key.indexOf(VORLUNE_SAVE_PREFIX) !== 0) continue;
    var name = key.substring(VORLUNE_SAVE_PREFIX.length);
    if (name.indexOf('/') >= 0 || name === '' || name === '.' || name === '..') continue;
    FS.writeFile(VORLUNE_SAVE_DIR + '/' + name, store.getItem(key));
  }
});

// Copies the folder's records to localStorage; keys of records that are
// gone (moved aside) are removed. Called after every save.
Module['vorluneFlushSaves'] = function () {
  var store = vorluneStorage();
  if (!store) return;
  var keep = /\.json(\.bak)?$/;
  var present = {};
  FS.readdir(VORLUNE_SAVE_DIR).forEach(function (name) {
    if (!keep.test(name)) return;
    var path = VORLUNE_SAVE_DIR + '/' + name;
    if (!FS.isFile(FS.stat(path).mode)) return;
    present[name] = true;
    var text = FS.readFile(path, { encoding: 'utf8' });
    try {
      if (store.getItem(VORLUNE_SAVE_PREFIX + name) !== text) store.setItem(VORLUNE_SAVE_PREFIX + name, text);
    } catch (e) {
      console.error('vorlune: cannot keep ' + name + ' in localStorage:', e);
    }
  });
  for (var i = store.length - 1; i >= 0; --i) {
    var key = store.key(i);
    if (key.indexOf(VORLUNE_SAVE_PREFIX) === 0 && !present[key.substring(VORLUNE_SAVE_PREFIX.length)])
      store.removeItem(key);
  }
};

// For tests and the curious: where a node is drawn, in CSS pixels of the
// page ({x, y, width, height}, null when it is missing or not shown), and
// what its label says.
Module['nodeRect'] = function (path) {
  var s = Module['ccall']('vl_web_node_rect', 'string', ['string'], [path]);
  if (!s) return null;
  var v = s.split(',').map(Number);
  var canvas = Module['canvas'];
  var r = canvas.getBoundingClientRect();
  var kx = r.width / Math.max(1, canvas.width), ky = r.height / Math.max(1, canvas.height);
  return { x: r.left + v[0] * kx, y: r.top + v[1] * ky, width: v[2] * kx, height: v[3] * ky };
};
Module['nodeText'] = function (path) {
  return Module['ccall']('vl_web_node_text', 'string', ['string'], [path]);
};
// Whether a finger's tap on the node would act now (it has settled).
Module['tapReady'] = function (path) {
  return Module['ccall']('vl_web_tap_ready', 'number', ['string'], [path]) !== 0;
};
Module['framesDrawn'] = function () { return Module['_vl_web_frames'](); };
Module['sleeping'] = function () { return Module['_vl_web_sleeping']() !== 0; };
Module['savesWritten'] = function () { return Module['_vl_web_saves'](); };
