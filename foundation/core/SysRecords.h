// The records every deliverable passes by reference lie with the platform,
// below the libraries loaded by name that read them.
#pragma once

#include "platform/core/SysRecords.h"
