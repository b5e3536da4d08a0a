#include "foundation/core/Presenter.h"

namespace wd {

TPresenter& presenter()
{
    static TPresenter p;
    return p;
}

BusyScope::BusyScope()
{
    if (presenter().busy)
        presenter().busy(true);
}

BusyScope::~BusyScope()
{
    if (presenter().busy)
        presenter().busy(false);
}

}  // namespace wd
