// Messages to windows: sent, the window procedure runs at once; posted, they wait in the one
// queue of the user-interface thread, which lives from WinInitialize to WinTerminate.
#pragma once

#include "platform/pm/queue.h"

namespace pm {

MessageQueue* Queue();        // null unless the queue is open
MessageQueue* QueueObject();  // from WinInitialize to WinTerminate
void MakeQueue();
// Ends the queue once no post of another thread is still inside it.
void EndQueue();

}  // namespace pm
