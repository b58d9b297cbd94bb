# SPDX-License-Identifier: GPL-3.0-or-later
# Plays a game of each mode through AT-SPI alone, as a screen reader does, then reads the best
# scores and the statistics. Run by lecteur_ecran.sh, which gives it its buses and screen.
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

JEU, DOSSIER = sys.argv[1:3]
PLACEE = "Lettre bien placée."
ABSENTE = "Lettre n'appartenant pas au mot cherché."

contexte = GLib.MainContext.default()
# What a screen reader is told of the game without asking, when it comes: Qt's announcements
# (Qt 6.8 on), the name of each notification that appears (before).
annonces = []


def echec(message):
    print("ÉCHEC :", message, flush=True)
    if jeu.poll() is None:
        jeu.kill()
    sys.exit(1)


def verifier(condition, message):
    if not condition:
        echec(message)


def au_changement(evenement):
    try:
        source = evenement.source
        if evenement.detail1 and source.getRole() == pyatspi.ROLE_NOTIFICATION:
            annonces.append(source.name)
    except Exception:  # the object went away meanwhile
        pass


def a_l_annonce(evenement):
    if isinstance(evenement.any_data, str):
        annonces.append(evenement.any_data)


def attendre(condition, quoi, delai=30):
    fin = time.time() + delai
    while time.time() < fin:
        while contexte.pending():
            contexte.iteration(False)
        try:
            resultat = condition()
        except Exception:  # a window closing under the query
            resultat = None
        if resultat:
            return resultat
        time.sleep(0.05)
    echec(f"{quoi} : rien au bout de {delai} s ; annonces : {annonces[-6:]}")


def parcourir(objet):
    yield objet
    for i in range(objet.childCount):
        enfant = objet.getChildAtIndex(i)
        if enfant is not None:
            yield from parcourir(enfant)


def trouver(racine, role=None, nom=None):
    """By the role's constant, not its name: libatspi names a push button "push button" on
    bookworm, "button" on trixie."""
    for o in parcourir(racine):
        if (role is None or o.getRole() == role) and (nom is None or o.name == nom):
            return o
    return None


def application():
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        appli = bureau.getChildAtIndex(i)
        if appli is not None and appli.name == "tirvane":
            return appli
    return None


def fenetre(nom, role=None):
    """A window of the game now on screen."""
    appli = application()
    if appli is None:
        return None
    for i in range(appli.childCount):
        f = appli.getChildAtIndex(i)
        if f is not None and f.name == nom and (role is None or f.getRole() == role):
            if f.getState().contains(pyatspi.STATE_SHOWING):
                return f
    return None


def actionner(objet, *noms):
    action = objet.queryAction()
    disponibles = [action.getName(i) for i in range(action.nActions)]
    for i, n in enumerate(disponibles):
        if n.lower() in noms:
            action.doAction(i)
            return
    echec(f"{objet.name} n'offre pas {noms} ({disponibles})")


def presser(objet):
    actionner(objet, "press", "click", "toggle")


def textes(racine):
    """Names of the labels on screen, as a screen reader reads them one after the other."""
    return [
        o.name.strip()
        for o in parcourir(racine)
        if o.getRole() == pyatspi.ROLE_LABEL and o.name
        and o.getState().contains(pyatspi.STATE_SHOWING)
    ]


def suit(liste, attendus):
    """The texts follow one another in this order in the list."""
    for debut in range(len(liste) - len(attendus) + 1):
        if liste[debut : debut + len(attendus)] == attendus:
            return True
    return False


def taper(mot):
    for lettre in mot.lower():
        pyatspi.Registry.generateKeyboardEvent(ord(lettre), None, pyatspi.KEY_SYM)
        time.sleep(0.03)


def donner_le_focus(titre):
    """What a desktop's window manager does to a window that opens: Xvfb has none."""
    subprocess.run(
        ["xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{re.escape(titre)}$",
         "windowfocus", "--sync"],
        check=True, timeout=120, stdout=subprocess.DEVNULL)


def annonce_de(debut, depuis):
    for texte in annonces[depuis:]:
        if texte.startswith(debut):
            return texte
    return None


def mot_de(texte, rapide):
    """The hidden word, from what the game tells of its given letters."""
    m = re.fullmatch(
        r"Mot de 5 lettres\. Lettres données : ([ST]) en 1re position(, L en 4e position)?\.", texte
    )
    verifier(m is not None, f"lettres données illisibles : {texte!r}")
    verifier((m.group(2) is not None) == rapide, f"quatrième lettre : {texte!r}")
    return "TABLE" if m.group(1) == "T" else "SABLE"


def premier_mot(partie, cases, rapide, depuis):
    """The first word of a game, as the grid reads and as the focused box tells."""
    grille = trouver(partie, pyatspi.ROLE_LIST, "Grille")
    verifier(grille is not None, "pas de grille nommée dans la fenêtre de jeu")
    verifier(grille.childCount == 5, f"{grille.childCount} lignes dans la grille")
    mot = mot_de(grille.description, rapide)
    attendre(lambda: cases[0].getState().contains(pyatspi.STATE_FOCUSED), "focus dans la case 1")
    ouverture = attendre(lambda: annonce_de("Mot de 5 lettres, ", depuis), "annonce de l'ouverture")
    verifier(ouverture.startswith(f"Mot de 5 lettres, {mot[0]} en 1re position"), ouverture)
    ligne1 = grille.getChildAtIndex(0).name
    attendu = f"Ligne 1. {mot[0]}, lettre donnée. " + (
        "2 cases vides. L, lettre donnée. Case vide." if rapide else "4 cases vides."
    )
    verifier(ligne1 == attendu, f"première ligne : {ligne1!r} au lieu de {attendu!r}")
    return mot


def jouer_ligne(mot, ligne, attendu):
    """Types a row; returns what follows the row's result in its announcement."""
    depuis = len(annonces)
    taper(mot)
    texte = attendre(lambda: annonce_de(f"Ligne {ligne}, ", depuis), f"résultat de la ligne {ligne}")
    verifier(texte.startswith(attendu), f"ligne {ligne} annoncée {texte!r} au lieu de {attendu!r}")
    # Told once: the reader asks for the text when the game answers again, after the row and
    # its pauses, so each change of the row would be read with the last text.
    time.sleep(0.3)
    attendre(lambda: True, "fin des annonces")
    dites = [t for t in annonces[depuis:] if t]
    verifier(dites == [texte], f"ligne {ligne} dite {len(dites)} fois : {dites}")
    return texte[len(attendu):]


def trouve(mot):
    return "Ligne 1, mot trouvé !"


def mot_suivant(suite, rapide):
    """The next word, from what the game tells of its given letters."""
    m = re.fullmatch(r" Mot suivant, ([ST]) en 1re position(, L en 4e position)?\.", suite)
    verifier(m is not None, f"pas de mot suivant : {suite!r}")
    verifier((m.group(2) is not None) == rapide, f"quatrième lettre : {suite!r}")
    return "TABLE" if m.group(1) == "T" else "SABLE"


def cases_de(partie):
    cases = [o for o in parcourir(partie) if o.getRole() == pyatspi.ROLE_TEXT]
    noms = [c.name for c in cases]
    verifier(noms == [f"Lettre {i} sur 5" for i in range(1, 6)], f"cases : {noms}")
    return cases


def donner_son_nom_si_demande(delai, titre="Scores  5 lettres"):
    """The score window comes first; the name box over it when the score is a record."""
    attendre(lambda: fenetre(titre, pyatspi.ROLE_DIALOG), "fenêtre de score", delai)
    # A busy machine shows the name box seconds after the score window: a window given the
    # focus before it would lose it to the box, and the focus would never come back.
    fin = time.time() + delai
    boite = None
    while boite is None and time.time() < fin:
        boite = attendre(lambda: fenetre("Meilleur score") or True, "nom demandé")
        boite = boite if boite is not True else None
        time.sleep(0.1)
    if boite is None:
        donner_le_focus(titre)
        return
    saisie = trouver(boite, pyatspi.ROLE_TEXT)
    saisie.queryEditableText().setTextContents("Joueuse")
    presser(trouver(boite, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    # The score window was on screen under it; its records are filled once the name is given.
    attendre(lambda: fenetre("Meilleur score") is None, "nom donné")
    donner_le_focus(titre)


def page_statistiques(f, mode, parties, trouves, perdus, part, serie, barres):
    presser(trouver(f, pyatspi.ROLE_RADIO_BUTTON, mode))
    attendu = [
        "Parties jouées", str(parties), "Mots trouvés", str(trouves), "Mots perdus", str(perdus),
        "Part des mots trouvés", part, "Meilleure série", str(serie),
    ]
    attendre(lambda: suit(textes(f), attendu), f"statistiques de {mode} : {textes(f)}", 5)
    graphique = trouver(f, pyatspi.ROLE_CHART)
    verifier(graphique is not None, "pas de graphique lisible")
    verifier(graphique.name == "Mots trouvés à chaque ligne de la grille", graphique.name)
    lues = [graphique.getChildAtIndex(i).name for i in range(graphique.childCount)]
    voulues = [
        f"Ligne {r + 1} : {n} " + ("mots trouvés" if n > 1 else "mot trouvé")
        for r, n in enumerate(barres)
    ]
    verifier(lues == voulues, f"graphique de {mode} : {lues}")


pyatspi.Registry.registerEventListener(au_changement, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(a_l_annonce, "object:announcement")
jeu = subprocess.Popen([JEU, "--dossier", DOSSIER], cwd=DOSSIER)

# The main window: each button with its description, the logo named.
menu = attendre(lambda: fenetre("Tirvane Zeph"), "fenêtre principale")
rapide = trouver(menu, pyatspi.ROLE_PUSH_BUTTON, "Le plus Rapide")
faute = trouver(menu, pyatspi.ROLE_PUSH_BUTTON, "Le sans Faute")
verifier(rapide.description == "10 Mots à trouver le plus rapidement possible.", rapide.description)
verifier(faute.description == "Faire le maximum de mots sans faillir.", faute.description)
verifier(trouver(menu, pyatspi.ROLE_IMAGE, "Tirvane Zeph") is not None, "logo sans nom")

# « Le plus rapide » : ten words found at the first row.
ouvertes = len(annonces)
presser(rapide)
partie = attendre(lambda: fenetre("Tirvane Zeph - 1.02"), "fenêtre de jeu")
donner_le_focus("Tirvane Zeph - 1.02")
cases = cases_de(partie)
legende = textes(partie)
verifier(suit(legende, ["Case rouge", "Lettre bien placée.", "(Mais peut exister plusieurs fois)"]),
         f"légende : {legende}")
verifier(suit(legende, ["Mots Trouvés :", "0", "Mots Proposés :", "0", "Temps Malus :", "0 s"]),
         f"compteurs : {legende}")
mot = premier_mot(partie, cases, True, ouvertes)
for n in range(1, 10):
    mot = mot_suivant(jouer_ligne(mot, 1, trouve(mot)), True)
    compte = textes(partie)
    verifier(suit(compte, ["Mots Trouvés :", str(n)]), f"compteur après {n} mots : {compte}")
# The tenth word ends the game: the score window tells the row that found it.
taper(mot)
donner_son_nom_si_demande(30)
scores = attendre(lambda: fenetre("Scores  5 lettres", pyatspi.ROLE_DIALOG), "fenêtre de score rapide")
attendre(lambda: "Joueuse" in textes(scores), "records de la fenêtre de score", 10)
lus = textes(scores)
legende = next((t for t in lus if t.startswith("Temps de réflexion ")), "")
temps = lus[lus.index(legende) + 1] if legende else "?"
total = str(1250 - int(temps)) if temps.lstrip("-").isdigit() else "?"
verifier(suit(lus, [
    "Nombre de mots Trouvés 1250", "1250", "x 125", f"Temps de réflexion {temps}", temps,
    "x 0.5", "Nombre d'erreurs 0", "0", "x 125", f"Score Total {total} points", total, "Points",
    "Records :", f"1er, {total} points, Joueuse", "Joueuse"]), f"score rapide : {lus}")
# The row that ended the game is said with the score, in the name box over the window.
attendre(lambda: annonce_de(trouve(mot) + " Score total, ", 0), "fin de partie dite")
print("score rapide lu :", " / ".join(lus), flush=True)
presser(trouver(scores, pyatspi.ROLE_PUSH_BUTTON, "Menu"))

# « Le sans faute » : a word found, the next one lost after five rows.
menu = attendre(lambda: fenetre("Tirvane Zeph"), "retour au menu")
ouvertes = len(annonces)
presser(trouver(menu, pyatspi.ROLE_PUSH_BUTTON, "Le sans Faute"))
partie = attendre(lambda: fenetre("Tirvane Zeph - 1.02"), "seconde partie")
donner_le_focus("Tirvane Zeph - 1.02")
mot = premier_mot(partie, cases_de(partie), False, ouvertes)
mot = mot_suivant(jouer_ligne(mot, 1, trouve(mot)), False)
autre = "SABLE" if mot == "TABLE" else "TABLE"
ligne = f"{autre[0]} absente, {' '.join(autre[1:])} bien placées"
for r in range(1, 5):
    suite = jouer_ligne(autre, r, f"Ligne {r}, {ligne}.")
    verifier(suite == "", f"ligne {r} : {suite!r}")
# The fifth row loses the word and ends the game: the score window tells the solution.
taper(autre)
donner_son_nom_si_demande(30, "Scores")
scores = attendre(lambda: fenetre("Scores", pyatspi.ROLE_DIALOG), "fenêtre de score sans faute")
lus = textes(scores)
verifier(suit(lus, ["Nombre de mots Trouvés 1", "1", "Records :"]), f"score sans faute : {lus}")
solution = f"Ligne 5, {ligne}. Mot perdu, la solution était {' '.join(mot)}."
verifier(attendre(lambda: annonce_de(solution, 0), "solution dite") is not None, solution)
print("annoncé :", solution, flush=True)
presser(trouver(scores, pyatspi.ROLE_PUSH_BUTTON, "Menu"))

# The best scores, on the page it opens on: « Le plus rapide », 5 letters.
menu = attendre(lambda: fenetre("Tirvane Zeph"), "retour au menu")
presser(trouver(menu, pyatspi.ROLE_MENU_ITEM, "Meilleurs Scores"))
meilleurs = attendre(lambda: fenetre("Meilleurs Scores"), "meilleurs scores")
lus = textes(meilleurs)
verifier(suit(lus, [f"1er, {total} points, Joueuse", "Joueuse"]), f"meilleurs scores : {lus}")
verifier(trouver(meilleurs, pyatspi.ROLE_IMAGE, "Meilleurs Scores") is not None, "bandeau sans nom")
print("meilleurs scores lus :", " / ".join(lus), flush=True)
presser(trouver(meilleurs, pyatspi.ROLE_MENU_ITEM, "Fermer"))

# The statistics: captions before their figures, and the chart's figures.
presser(trouver(menu, pyatspi.ROLE_MENU_ITEM, "Statistiques"))
stats = attendre(lambda: fenetre("Statistiques", pyatspi.ROLE_DIALOG), "statistiques")
page_statistiques(stats, "Le sans faute", 1, 1, 1, "50 %", 1, [1, 0, 0, 0, 0])
page_statistiques(stats, "Le plus rapide", 1, 10, 0, "100 %", 10, [10, 0, 0, 0, 0])
print("statistiques lues :", " / ".join(textes(stats)), flush=True)
presser(trouver(stats, pyatspi.ROLE_PUSH_BUTTON, "Fermer"))

presser(trouver(menu, pyatspi.ROLE_MENU_ITEM, "Quitter"))
try:
    jeu.wait(10)
except subprocess.TimeoutExpired:
    echec("le jeu ne s'est pas terminé")
print("OK : deux parties jouées, scores et statistiques lus par AT-SPI", flush=True)
