/*
 * Hands the request to the backend current at the call.
 */
#include "platform/pointer.h"

#include "platform/backend.h"

void ShowSystemPointer(bool show) { CurrentBackend().ShowPointer(show); }
