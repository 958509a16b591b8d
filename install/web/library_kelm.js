// Emscripten's own wake-up of the page's sound, as SDL asks for it, with one
// change: a resume the browser has not granted yet is dropped quietly when
// the game ends and closes the sound. Unhandled, the browser reports it as a
// script error on the page's console.
mergeInto(LibraryManager.library, {
  $autoResumeAudioContext__deps: ['$listenOnce'],
  $autoResumeAudioContext: function(ctx, elements) {
    if (!elements) {
      elements = [document, document.getElementById('canvas')];
    }
    ['keydown', 'mousedown', 'touchstart'].forEach(function(event) {
      elements.forEach(function(element) {
        if (element) {
          listenOnce(element, event, function() {
            if (ctx.state === 'suspended') ctx.resume().catch(function() {});
          });
        }
      });
    });
  },
});
