// placeholder replaced below
#include <QTest>
class TstPlatform : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TstPlatform)
#include "tst_platform.moc"
