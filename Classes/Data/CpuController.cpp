// The dispatcher from an entity's kind to its CPU behaviour.
// Must not keep state of its own or allocate.

#include "Data/CpuController.h"

#include "Data/BulletCreator.h"
#include "Data/CharaData.h"

void CpuController::controlCpu(CharaData* self, CharaData* target, BulletCreator* creator) {
    // Seam: the behaviours land with the CPU control work. Until then every
    // kind stands still, which the battle tests rely on only through the
    // finger-driven player and hand-made actions.
    (void)self;
    (void)target;
    (void)creator;
}
