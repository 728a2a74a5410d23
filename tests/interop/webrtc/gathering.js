'use strict';
// Signalling carries no candidates of its own: a description goes out once the peer has
// gathered all of them.
function gatheringComplete(peer) {
  if (peer.iceGatheringState === 'complete')
    return Promise.resolve();
  return new Promise((resolve) => {
    peer.addEventListener('icegatheringstatechange', () => {
      if (peer.iceGatheringState === 'complete')
        resolve();
    });
  });
}
