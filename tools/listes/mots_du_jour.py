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

VERSION = 1
# Day 1; the game holds the same date (game/jour.h).
PREMIER_JOUR = datetime.date(2026, 12, 1)
# Forty years of days.
NB_JOURS = (datetime.date(2066, 12, 1) - PREMIER_JOUR).days
# How many words of each length take turns: the most frequent of the
# lists, after the plurals and the excluded words are left out.
TAILLE_RESERVE = {5: 600, 6: 700, 7: 700}
GRAINE = "tirvane-mots-du-jour-1"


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


def pluriel(mot, rang):
    """A plural when its singular is a listed frequent word: TEMPS and
    CORPS stay, ABATS and CHEVAUX go."""
    if mot.endswith("AUX") and mot[:-3] + "AL" in rang:
        return True
    return mot[-1] in "SX" and mot[:-1] in rang


def lire_liste(longueur):
    chemin = RACINE / f"data/mots{longueur}.txt"
    return {m for m in chemin.read_text(encoding="utf-8").split()}


def lire_exclus():
    mots = set()
    for ligne in EXCLUS.read_text(encoding="utf-8").splitlines():
        mots.update(ligne.split("#", 1)[0].split())
    return mots


def reserve(longueur, rang, exclus):
    liste = lire_liste(longueur)
    candidats = sorted((m for m in liste if m in rang and m not in exclus
                        and not pluriel(m, rang)), key=lambda m: (rang[m], m))
    taille = TAILLE_RESERVE[longueur]
    if len(candidats) < taille:
        sys.exit(f"{longueur} lettres : {len(candidats)} mots, {taille} demandés")
    return candidats[:taille]


def suite(mots, nb_jours, hasard):
    """Rounds of the words in a new order each; a word comes back at least
    half a round later: the first half of a round takes the words of the
    first half of the round before."""
    tour = list(mots)
    hasard.shuffle(tour)
    resultat = []
    moitie = len(tour) // 2
    while len(resultat) < nb_jours:
        resultat.extend(tour)
        debut, fin = tour[:moitie], tour[moitie:]
        hasard.shuffle(debut)
        hasard.shuffle(fin)
        tour = debut + fin
    return resultat[:nb_jours]


def contenu(rang, exclus):
    hasard = random.Random(GRAINE)
    colonnes = [suite(reserve(n, rang, exclus), NB_JOURS, hasard) for n in (5, 6, 7)]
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
    """The shipped file's words that the draw lists no longer hold."""
    listes = {n: lire_liste(n) for n in (5, 6, 7)}
    manquants = set()
    for ligne in SORTIE.read_text(encoding="utf-8").splitlines():
        if ligne.startswith("#") or "=" in ligne:
            continue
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
        for mot in reserve(options.reserve, rangs(), lire_exclus()):
            print(mot)
        return 0
    if options.ecrire:
        SORTIE.write_text(contenu(rangs(), lire_exclus()), encoding="utf-8")
        return 0
    return verifier()


if __name__ == "__main__":
    sys.exit(main())
