// Runs inside the game's script before main: where the game finds its content and its saves, and the
// saves kept in the browser's persistent storage (IndexedDB), read back before the game starts and
// written after every flush of the preference store and whenever the page is hidden.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['TANKBATTLE_ASSETS'] = '/assets';
  ENV['TANKBATTLE_DATA'] = '/data';
  FS.mkdir('/data');
  try {
    FS.mount(IDBFS, {}, '/data');
  } catch (error) {
    console.warn('tankbattle: no persistent storage in this browser, saves last until the tab closes', error);
    return;
  }
  addRunDependency('tankbattle-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('tankbattle: the saved data could not be read back', error);
    }
    removeRunDependency('tankbattle-storage');
  });
});

// One copy to the browser's storage at a time; a flush that comes in meanwhile is copied right after.
(function () {
  var syncing = false;
  var again = false;
  Module['syncStorage'] = function () {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        console.warn('tankbattle: the saved data could not be written to the browser storage', error);
      }
      if (Module['onStorageSynced']) {
        Module['onStorageSynced'](!error);
      }
      if (again) {
        again = false;
        Module['syncStorage']();
      }
    });
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && calledRun) {
      Module['syncStorage']();
    }
  });
})();
