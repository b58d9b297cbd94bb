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

    def test_la_reserve_juge_un_pluriel_par_les_formes_simples(self):
        # A ranked stray spelling (CHOI) must not make a plain form a
        # plural; a plain form whose singular is one (LOGOS) is a plural.
        rang = {"CHOI": 1, "LOGO": 2, "TABLE": 3}
        simples = {"CHOIX", "LOGO", "LOGOS", "TABLE"}
        exclus = set()
        liste = {"CHOIX", "LOGOS", "TABLE", "TABLES"}
        ancien = j.lire_liste
        j.lire_liste = lambda longueur: liste
        try:
            self.assertEqual(
                j.reserve(5, rang, exclus, simples, ecart=1), ["TABLE", "CHOIX"])
        finally:
            j.lire_liste = ancien

    def ecart_le_plus_court(self, suite):
        dernier, plus_court = {}, len(suite)
        for numero, mot in enumerate(suite):
            if mot in dernier:
                plus_court = min(plus_court, numero - dernier[mot])
            dernier[mot] = numero
        return plus_court

    def test_un_mot_revient_apres_l_ecart_au_plus_tot(self):
        mots = [f"M{i:03}" for i in range(40)]
        cas = [
            ("sans jours livrés", []),
            # The shipped days count: a word they gave waits its gap too,
            # and a shipped word no longer in the pool never comes back.
            ("après des jours livrés", ["M005", "M001", "M039", "XXXX"]),
        ]
        for nom, livres in cas:
            with self.subTest(nom):
                suite = j.suite(mots, 1000, random.Random("essai"), livres, 30)
                self.assertEqual(len(suite), 1000)
                self.assertEqual(suite[:len(livres)], livres)
                self.assertGreaterEqual(self.ecart_le_plus_court(suite), 30)
                self.assertNotIn("XXXX", suite[len(livres):])
                # Every word of the pool takes its turn.
                self.assertEqual(set(suite[len(livres):]), set(mots))

    def test_un_ecart_plus_grand_que_la_reserve_est_refuse(self):
        with self.assertRaises(ValueError):
            j.suite([f"M{i}" for i in range(30)], 100, random.Random(1), (), 30)

    def test_les_jours_livres_ne_changent_pas(self):
        # The shipped file starts with the days version 1 gave, which no
        # later version may change: the first and the last of them.
        livres = j.jours_livres()
        self.assertEqual([len(c) for c in livres], [j.JOURS_LIVRES] * 3)
        self.assertEqual([c[0] for c in livres], ["CIVIL", "AVOUER", "ATTENTE"])
        self.assertEqual([c[31] for c in livres][0], "VIEIL")

    def test_la_meme_graine_donne_la_meme_suite(self):
        mots = [f"M{i:03}" for i in range(30)]
        self.assertEqual(j.suite(mots, 200, random.Random(j.GRAINE), (), 20),
                         j.suite(mots, 200, random.Random(j.GRAINE), (), 20))
        self.assertNotEqual(j.suite(mots, 200, random.Random(j.GRAINE), (), 20),
                            j.suite(mots, 200, random.Random("autre"), (), 20))


if __name__ == "__main__":
    unittest.main()
