// wagedesk-setup: lays the product folder of the current drive
// ($WAGEDESK_DRIVE) from the installation data beside the programs. What
// exists already is kept; run it before the first start, and again at will.
#include "shell/ProductFolder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const wd::SetupResult r = wd::setUpProductFolder();
    QTextStream out(stdout);
    QTextStream err(stderr);
    for (const QString& path : r.created)
        out << "created " << path << '\n';
    for (const QString& e : r.errors)
        err << e << '\n';
    return r.ok ? 0 : 1;
}
