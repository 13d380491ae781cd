// Register writes asked for by the screens' operations, made through the replay's routines.
#include "tracker/screens/register_write.h"

#include "tracker/sound/replay.h"

namespace marvolt {

void applyRegisterWrites(Replay& replay, const RegisterWrites& writes) {
    for (const RegisterWrite& w : writes) {
        if (w.bank == 0)
            replay.writeReg(w.reg, w.value, 0);
        else
            replay.writeBank1(w.reg, w.value);
    }
}

} // namespace marvolt
