// The shared progress window "処理状況" as a save's employee pass reports
// to it.
#pragma once

#include "masters/MasterSteps.h"

namespace wd::masters {

TSaveProgress funcWindowProgress();

}  // namespace wd::masters
