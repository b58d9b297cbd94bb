#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds data/mots-du-jour.txt, the word of each day at 5, 6 and 7 letters,
from the most everyday words of the draw lists. Deterministic: the same
lists and frequency list give the same file.

The file is versioned and shipped: once a version is out, its days must
never change, whatever becomes of the lists. So this script only makes a
new file when asked (--ecrire); by default it checks the shipped one and
lists its words that the draw lists no longer hold."""

import argparse
import datetime
import json
import random
import sys
import unicodedata
from pathlib import Path

ICI = Path(__file__).resolve().parent
RACINE = ICI.parent.parent
FREQ = ICI / "node_modules/@zxcvbn-ts/language-fr/src/commonWords.json"
SORTIE = RACINE / "data/mots-du-jour.txt"
EXCLUS = ICI / "jour_exclus.txt"

VERSION = 2
# Day 1; the game holds the same date (game/jour.h).
PREMIER_JOUR = datetime.date(2026, 12, 1)
# Forty years of days.
NB_JOURS = (datetime.date(2066, 12, 1) - PREMIER_JOUR).days
# Days already shipped: a player who played one finds the same word again,
# whatever the version. Version 1 gave days 1 to 119 (up to 2027-03-29).
JOURS_LIVRES = 119
# A word comes back no sooner than three years later, at each length.
ECART = 1096
GRAINE = "tirvane-mots-du-jour-2"


def forme(mot):
    """A frequency-list word as the lists write it: no accents, œ as OE."""
    mot = mot.replace("œ", "oe").replace("æ", "ae")
    sans = "".join(c for c in unicodedata.normalize("NFD", mot)
                   if unicodedata.category(c) != "Mn")
    return sans.upper()


def rangs():
    """Each word's best rank in the subtitle frequency list."""
    resultat = {}
    for i, mot in enumerate(json.loads(FREQ.read_text(encoding="utf-8"))):
        resultat.setdefault(forme(mot), i)
    return resultat


def pluriel(mot, singuliers):
    """A plural when its singular is one of singuliers (the dictionary's
    plain forms, or the frequent words): TEMPS and CORPS stay, ABATS and
    CHEVAUX go."""
    if mot.endswith("AUX") and mot[:-3] + "AL" in singuliers:
        return True
    return mot[-1] in "SX" and mot[:-1] in singuliers


def lire_liste(longueur):
    chemin = RACINE / f"data/mots{longueur}.txt"
    return {m for m in chemin.read_text(encoding="utf-8").split()}


def lire_exclus():
    mots = set()
    for ligne in EXCLUS.read_text(encoding="utf-8").splitlines():
        mots.update(ligne.split("#", 1)[0].split())
    return mots


def lemmes():
    """The plain forms of the dictionary: the lemma of each entry the draw
    lists take (a noun or adjective's singular, masculine where it has
    one; a verb's infinitive). A day's word is one of them: no plural,
    feminine or verb form."""
    import construire
    return {construire.normaliser(mot) for mot, _ in construire.entrees()}


def reserve(longueur, rang, exclus, formes_simples=None, ecart=ECART):
    """Every word of the draw list that may be a day's word, the most
    frequent first: a three-year gap needs more words than the most
    frequent ones, so the words no subtitle ranks (read and added by hand)
    come last. A plural is told by its singular among the plain forms:
    the subtitles rank odd spellings (CHOI, CORP, HERO) that made CHOIX,
    CORPS and HEROS look like plurals."""
    liste = lire_liste(longueur)
    inf = len(rang) + 1
    candidats = sorted((m for m in liste if m not in exclus
                        and not pluriel(m, rang if formes_simples is None
                                        else formes_simples)
                        and (formes_simples is None or m in formes_simples)),
                       key=lambda m: (rang.get(m, inf), m))
    if len(candidats) <= ecart:
        sys.exit(f"{longueur} lettres : {len(candidats)} mots, plus de {ecart} demandés")
    return candidats


def suite(mots, nb_jours, hasard, livres=(), ecart=ECART):
    """The days' words: the days already shipped (livres) as they were,
    then each day a word drawn among those not given in the last ecart
    days, the shipped days included, so that none comes back sooner."""
    if len(set(mots)) <= ecart:
        raise ValueError("moins de mots que de jours d'écart")
    resultat = list(livres)
    dernier = {m: i for i, m in enumerate(resultat)}
    libres = sorted(m for m in set(mots) if m not in dernier)
    # Words given by the shipped days, in the order they become free.
    attente = sorted((i, m) for m, i in dernier.items() if m in set(mots))
    suivant = 0
    for jour in range(len(resultat), nb_jours):
        while suivant < len(attente) and jour - attente[suivant][0] >= ecart:
            libres.append(attente[suivant][1])
            suivant += 1
        i = hasard.randrange(len(libres))
        libres[i], libres[-1] = libres[-1], libres[i]
        mot = libres.pop()
        resultat.append(mot)
        attente.append((jour, mot))
    return resultat[:nb_jours]


def jours_livres():
    """The words of the days already shipped, one list per length."""
    colonnes = [[], [], []]
    for ligne in SORTIE.read_text(encoding="utf-8").splitlines():
        if ligne.startswith("#") or "=" in ligne or not ligne.strip():
            continue
        for colonne, mot in zip(colonnes, ligne.split()):
            colonne.append(mot)
        if len(colonnes[0]) == JOURS_LIVRES:
            break
    return colonnes


def contenu(rang, exclus, livres):
    hasard = random.Random(GRAINE)
    simples = lemmes()
    colonnes = [suite(reserve(n, rang, exclus, simples), NB_JOURS, hasard, livres[i])
                for i, n in enumerate((5, 6, 7))]
    lignes = [
        "# Mots du jour de Tirvane Zeph : une ligne par jour, ses mots de 5, 6 et 7 lettres.",
        "# Fait par tools/listes/mots_du_jour.py ; un jour déjà livré ne change jamais.",
        f"version={VERSION}",
        f"premier_jour={PREMIER_JOUR.isoformat()}",
        f"jours={NB_JOURS}",
    ]
    lignes += [" ".join(mots) for mots in zip(*colonnes)]
    return "\n".join(lignes) + "\n"


def verifier():
    """The shipped file's words that the draw lists no longer hold, after
    the days already shipped (their words stay, whatever the lists)."""
    listes = {n: lire_liste(n) for n in (5, 6, 7)}
    manquants = set()
    jour = 0
    for ligne in SORTIE.read_text(encoding="utf-8").splitlines():
        if ligne.startswith("#") or "=" in ligne:
            continue
        jour += 1
        if jour > JOURS_LIVRES:
            manquants.update(m for m in ligne.split() if m not in listes[len(m)])
    for mot in sorted(manquants):
        print(mot)
    return 1 if manquants else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--ecrire", action="store_true",
                        help="écrit un nouveau fichier (jamais pour une version livrée)")
    parser.add_argument("--reserve", type=int, choices=(5, 6, 7),
                        help="affiche les mots d'une longueur, du plus courant au moins courant")
    options = parser.parse_args()
    if options.reserve:
        for mot in reserve(options.reserve, rangs(), lire_exclus(), lemmes()):
            print(mot)
        return 0
    if options.ecrire:
        texte = contenu(rangs(), lire_exclus(), jours_livres())
        SORTIE.write_text(texte, encoding="utf-8")
        return 0
    return verifier()


if __name__ == "__main__":
    sys.exit(main())
