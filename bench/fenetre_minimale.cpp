// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt window with the main window's menus: the yardstick of the start-up benchmark.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow fenetre;
    fenetre.setWindowTitle(QStringLiteral("Tirvane Zeph"));
    const char* menus[][6] = {
        { "&Jeux", "Le plus &Rapide", "Le sans &Faute", "&Quitter", nullptr },
        { "&Options", "&Actifs", "&Choisir", "&Couleurs", nullptr },
        { "&Mots", "5", "6", "7", "&Modifier / Ajouter", nullptr },
        { "&?", "&Aide", "A &Propos...", nullptr },
    };
    for (const auto& menu : menus) {
        QMenu* m = fenetre.menuBar()->addMenu(QString::fromUtf8(menu[0]));
        for (int i = 1; menu[i]; ++i)
            m->addAction(QString::fromUtf8(menu[i]));
    }
    fenetre.setCentralWidget(new QWidget);
    fenetre.centralWidget()->setFixedSize(434, 142);
    fenetre.show();
    return application.exec();
}
