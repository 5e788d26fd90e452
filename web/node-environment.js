// Under node the tests read their settings (assets folder, test data) from the environment, which
// emscripten otherwise replaces with a made-up one of its own.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
});
