// SPDX-License-Identifier: GPL-3.0-or-later
// Prints a desktop entry as GLib-based desktops read it in the environment's language.
#include <gio/gdesktopappinfo.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage : entree_bureau FICHIER.desktop\n");
        return 2;
    }
    GDesktopAppInfo* entree = g_desktop_app_info_new_from_filename(argv[1]);
    if (!entree) {
        std::fprintf(stderr, "entrée illisible : %s\n", argv[1]);
        return 1;
    }
    std::printf("Name=%s\n", g_app_info_get_name(G_APP_INFO(entree)));
    const char* generique = g_desktop_app_info_get_generic_name(entree);
    std::printf("GenericName=%s\n", generique ? generique : "");
    const char* commentaire = g_app_info_get_description(G_APP_INFO(entree));
    std::printf("Comment=%s\n", commentaire ? commentaire : "");
    std::printf("Keywords=");
    if (const char* const* mots = g_desktop_app_info_get_keywords(entree))
        for (; *mots; ++mots)
            std::printf("%s;", *mots);
    std::printf("\n");
    g_object_unref(entree);
    return 0;
}
