#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests of the choice and order of the daily words of mots_du_jour.py.
Run: python3 -m unittest discover -s tools/listes"""

import random
import unittest

import mots_du_jour as j


class TestMotsDuJour(unittest.TestCase):
    def test_les_formes_des_listes(self):
        self.assertEqual(j.forme("cœur"), "COEUR")
        self.assertEqual(j.forme("école"), "ECOLE")
        self.assertEqual(j.forme("fenêtre"), "FENETRE")

    def test_un_pluriel_se_reconnait_a_son_singulier(self):
        rang = {"ABAT": 1, "CHEVAL": 2, "JOUR": 4}
        self.assertTrue(j.pluriel("ABATS", rang))
        self.assertTrue(j.pluriel("CHEVAUX", rang))
        self.assertTrue(j.pluriel("JOURS", rang))
        # No singular in the list: a word that ends in S.
        self.assertFalse(j.pluriel("TEMPS", rang))
        self.assertFalse(j.pluriel("CORPS", rang))
        self.assertFalse(j.pluriel("TABLE", rang))

    def test_un_mot_revient_une_demi_reserve_plus_tard_au_plus_tot(self):
        mots = [f"M{i:03}" for i in range(40)]
        suite = j.suite(mots, 1000, random.Random("essai"))
        self.assertEqual(len(suite), 1000)
        dernier = {}
        plus_court = len(suite)
        for numero, mot in enumerate(suite):
            if mot in dernier:
                plus_court = min(plus_court, numero - dernier[mot])
            dernier[mot] = numero
        self.assertGreaterEqual(plus_court, 20)
        # Each round holds every word once.
        for debut in range(0, 1000 - 40, 40):
            self.assertEqual(sorted(suite[debut:debut + 40]), mots)

    def test_la_meme_graine_donne_la_meme_suite(self):
        mots = [f"M{i:03}" for i in range(30)]
        self.assertEqual(j.suite(mots, 200, random.Random(j.GRAINE)),
                         j.suite(mots, 200, random.Random(j.GRAINE)))
        self.assertNotEqual(j.suite(mots, 200, random.Random(j.GRAINE)),
                            j.suite(mots, 200, random.Random("autre")))


if __name__ == "__main__":
    unittest.main()
