// Runs before the game starts (linked with --pre-js): the save folder /save
// lives in IndexedDB through IDBFS, and is read back from it before main()
// so the game finds last time's record at start-up.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('vorlune-saves');
  FS.syncfs(true, function (e) {
    // Without IndexedDB (some private windows) the game still runs; its
    // saves last until the page is closed.
    if (e) console.error('vorlune: cannot read saves from IndexedDB:', e);
    removeRunDependency('vorlune-saves');
  });
});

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
Module['framesDrawn'] = function () { return Module['_vl_web_frames'](); };
Module['sleeping'] = function () { return Module['_vl_web_sleeping']() !== 0; };
