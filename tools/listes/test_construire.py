#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tests of the word choice rules of construire.py, on a small dictionary
and hand-made entries. Run: python3 -m unittest discover -s tools/listes"""

import tempfile
import unittest
from pathlib import Path

import construire as c

AFF = """SET UTF-8
FLAG long
NEEDAFFIX ()

SFX S. Y 2
SFX S. 0 0/L'D'Q' [^sxz] is:sg
SFX S. 0 s/D'Q' [^sxz] is:pl

SFX F. Y 4
SFX F. 0 0/L'D'Q' [^sxz] is:mas is:sg
SFX F. 0 s/D'Q' [^sxz] is:mas is:pl
SFX F. 0 e/L'D'Q' [éiïudhlsz] is:fem is:sg
SFX F. 0 es/D'Q' [éiïudhlsz] is:fem is:pl

SFX Z. Y 1
SFX Z. 0 s/D'Q' . is:pl

SFX a0 Y 5
SFX a0 er er/L'D'Q' er
SFX a0 er e/L'D'Q' er
SFX a0 er ons/L'D'Q' er
SFX a0 er é/L'D'Q' er po:ppas is:mas is:sg
SFX a0 er ant/L'D'Q' er po:ppre

PFX Um Y 3
PFX Um 0 0/S. .
PFX Um 0 l' [aeiou]
PFX Um 0 kilo/S.() .

PFX U. N 1
PFX U. 0 K .
"""

DIC = """13
ami/F.() po:nom po:adj
cœur/S.() po:nom is:mas
maman/S.() po:nom po:titr is:fem
sire/S.() po:titr is:mas
milan/S.() po:npr
jouer/a0() po:v1__t___zz
faîte/S.() po:nom is:mas
bidule/Z.() po:nom is:mas
Pâques/S.() po:nom
mètre/Um() po:nom is:mas
m/U. po:nom is:mas
trois/D'Q' po:nb is:epi is:pl
anti po:pfx
"""

INF = c.SEUIL_RANG + 1


def classees(*formes):
    """A rank function that ranks these forms only."""
    return lambda f: 1 if f in formes else INF


AMI = ("ami", {"ami": ("mas", "sg"), "amis": ("mas", "pl"),
               "amie": ("fem", "sg"), "amies": ("fem", "pl")})
VIOLE_NOM = ("viole", {"viole": ("fem", "sg"), "violes": ("fem", "pl")})
VIOLE_ADJ = ("violé", {"violé": ("mas", "sg"), "violés": ("mas", "pl"),
                       "violée": ("fem", "sg"), "violées": ("fem", "pl")})
MONTEE = ("montée", {"montée": ("fem", "sg"), "montées": ("fem", "pl")})
MONTE = ("monté", {"monté": ("mas", "sg"), "montés": ("mas", "pl"),
                   "montée": ("fem", "sg"), "montées": ("fem", "pl")})
COEUR = ("cœur", {"cœur": ("mas", "sg"), "cœurs": ("mas", "pl")})
TOUT = classees("ami", "amis", "amie", "amies", "viole", "violes", "violé",
                "violés", "violée", "violées", "montée", "montées", "monté",
                "montés")


class Dictionnaire(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dossier = tempfile.TemporaryDirectory()
        d = Path(cls.dossier.name)
        (d / "fr.aff").write_text(AFF, encoding="utf-8")
        (d / "fr.dic").write_text(DIC, encoding="utf-8")
        cls.entrees = dict(c.entrees(d / "fr.aff", d / "fr.dic"))

    @classmethod
    def tearDownClass(cls):
        cls.dossier.cleanup()

    def test_entrees(self):
        cas = [
            # Every form of a noun or adjective, with gender and number.
            ("ami", AMI[1]),
            # A title that is also a noun is a word; the entry's gender
            # applies to suffixes that give none.
            ("maman", {"maman": ("fem", "sg"), "mamans": ("fem", "pl")}),
            ("sire", None),
            ("milan", None),
            ("jouer", {"jouer": (None, None)}),
            ("faîte", {"faîte": ("mas", "sg"), "faîtes": ("mas", "pl")}),
            # The bare lemma needs an affix to be a word.
            ("bidule", {"bidules": ("mas", "pl")}),
            ("Pâques", None),
            ("cœur", {"cœur": ("mas", "sg"), "cœurs": ("mas", "pl")}),
            # A unit takes its forms from the prefix rule that adds
            # nothing, not those of kilo; a number is a word.
            ("mètre", {"mètre": ("mas", "sg"), "mètres": ("mas", "pl")}),
            ("trois", {"trois": (None, "pl")}),
            ("anti", None),
        ]
        for lemme, formes in cas:
            with self.subTest(lemme=lemme):
                self.assertEqual(self.entrees.get(lemme), formes)


    def test_mots_acceptes(self):
        d = Path(self.dossier.name)
        acceptes = c.mots_acceptes(d / "fr.aff", d / "fr.dic", range(1, 12))
        tous = set().union(*acceptes.values())
        # Every form, conjugated verbs and numbers included; units
        # through their prefix rule, with the plural it passes on.
        for mot in ("AMI", "AMIES", "JOUER", "JOUE", "JOUONS", "JOUANT", "TROIS",
                    "METRE", "METRES", "KILOMETRE", "KILOMETRES", "COEURS",
                    "FAITES", "BIDULES", "MAMAN", "SIRE"):
            with self.subTest(mot=mot):
                self.assertIn(mot, tous)
        # A bare lemma that needs an affix, the prefixed form that needs
        # a suffix, a symbol with a capital, an elision, proper nouns,
        # word parts.
        for mot in ("BIDULE", "KILO", "KM", "LMETRE", "MILAN", "PAQUES",
                    "ANTI"):
            with self.subTest(mot=mot):
                self.assertNotIn(mot, tous)
        self.assertEqual(acceptes[5], {"AMIES", "JOUER", "TROIS", "METRE",
                                       "COEUR", "FAITE", "MAMAN", "SIRES"})

    def test_participes(self):
        # Past and present participles of the verbs, in their own
        # spelling; nouns and other verb forms are not.
        d = Path(self.dossier.name)
        self.assertEqual(c.participes(d / "fr.aff", d / "fr.dic"),
                         {"joué", "jouant"})

    def test_hors_du_jeu(self):
        # A word named by its hash is left out of the accepted words.
        d = Path(self.dossier.name)
        import hashlib
        ancien = set(c.HORS_DU_JEU)
        try:
            c.HORS_DU_JEU.add(hashlib.sha256(b"AMIES").hexdigest())
            acceptes = c.mots_acceptes(d / "fr.aff", d / "fr.dic")
            self.assertNotIn("AMIES", acceptes[5])
            self.assertIn("JOUER", acceptes[5])
            listes, _ = c.choisir([AMI], TOUT, set(), set(), (3, 4, 5))
            self.assertEqual(listes, {3: {"AMI"}, 4: {"AMIS", "AMIE"}, 5: set()})
        finally:
            c.HORS_DU_JEU.clear()
            c.HORS_DU_JEU.update(ancien)


class Normalisation(unittest.TestCase):
    def test_normaliser(self):
        cas = [
            ("bête", "BETE"),
            ("ciguë", "CIGUE"),
            # A ligature is two letters, in either case, beside accents.
            ("cœur", "COEUR"),
            ("Œuvre", "OEUVRE"),
            ("cæcum", "CAECUM"),
            ("Ægée", "AEGEE"),
            ("œdème", "OEDEME"),
            ("chef-d'œuvre", None),
            ("ex æquo", None),
            ("ça", "CA"),
            ("x2", None),
        ]
        for mot, attendu in cas:
            with self.subTest(mot=mot):
                self.assertEqual(c.normaliser(mot), attendu)


class Choix(unittest.TestCase):
    def test_choisir(self):
        cas = [
            ("un lemme non classé vient avec une forme classée, pas les "
             "autres formes", [AMI], classees("amies"), set(), set(),
             {"AMI", "AMIES"}),
            ("aucune forme classée", [AMI], classees(), set(), set(), set()),
            ("un féminin refusé emporte son pluriel, pas le masculin",
             [AMI], TOUT, {"AMIE"}, set(), {"AMI", "AMIS"}),
            ("un pluriel refusé emporte le pluriel féminin, pas le "
             "singulier", [AMI], TOUT, {"AMIS"}, set(), {"AMI", "AMIE"}),
            ("un lemme refusé emporte toutes ses formes, jusque dans "
             "l'homographe accentué", [VIOLE_NOM, VIOLE_ADJ], TOUT,
             {"VIOLE"}, set(), set()),
            ("un lemme refusé qui n'est pas un mot emporte ses formes",
             [("bidule", {"bidules": ("mas", "pl")})], classees("bidules"),
             {"BIDULE"}, set(), set()),
            ("une autre entrée donne encore le mot", [MONTE, MONTEE], TOUT,
             {"MONTE"}, set(), {"MONTEE", "MONTEES"}),
            ("un mot marqué seul ne part que lui", [AMI], TOUT, set(),
             {"AMI"}, {"AMIS", "AMIE", "AMIES"}),
            ("une ligature donne deux lettres", [COEUR],
             classees("cœur", "cœurs"), set(), set(), {"COEUR", "COEURS"}),
            ("une ligature se refuse écrite en deux lettres", [COEUR],
             classees("cœur", "cœurs"), {"COEUR"}, set(), set()),
        ]
        for nom, entrees, rang, refuses, seules, attendus in cas:
            with self.subTest(nom):
                listes, connus = c.choisir(entrees, rang, refuses, seules,
                                           range(1, 10))
                self.assertEqual(set().union(*listes.values()), attendus)
                self.assertTrue(attendus <= connus)

    def test_classement(self):
        # The added words rank first at every length, in whatever
        # spelling; the others take their best rank in either list.
        rang = c.classement({"PRUNE", "ANANAS", "EPINARD", "OEILLET"},
                            {"pomme": 10, "navet": 50}, {"navet": 20})
        cas = [("prune", 0), ("ananas", 0), ("épinard", 0), ("œillet", 0),
               ("pomme", 10), ("navet", 20), ("radis", c.SEUIL_RANG + 1)]
        for forme, attendu in cas:
            with self.subTest(forme=forme):
                self.assertEqual(rang(forme), attendu)

    def test_ajoutes_a_chaque_longueur(self):
        entrees = [(m, {m: (None, "sg")}) for m in
                   ("prune", "ananas", "épinard", "œillet", "radis")]
        rang = c.classement({"PRUNE", "ANANAS", "EPINARD", "OEILLET"})
        listes, _ = c.choisir(entrees, rang, set(), set())
        self.assertEqual(listes, {5: {"PRUNE"}, 6: {"ANANAS"},
                                  7: {"EPINARD", "OEILLET"}})

    def test_rang_d_un_participe(self):
        # A noun spelt as a participle ranks only when read and kept.
        rang = c.classement({"PRUNE"}, {"passant": 5, "armée": 7, "table": 9})
        lu = c.sans_rang_emprunte(rang, {"passant", "armée", "prune"},
                                  {"ARMEE"})
        cas = [("passant", c.SEUIL_RANG + 1), ("armée", 7), ("table", 9),
               ("prune", 0)]
        for forme, attendu in cas:
            with self.subTest(forme=forme):
                self.assertEqual(lu(forme), attendu)

    def test_une_forme_a_besoin_de_son_propre_rang(self):
        # rang makes the entry common and gives the lemma; a plural or a
        # feminine needs rang_forme (the read Wikipedia forms).
        cas = [
            ("le lemme vient, pas le pluriel", classees(), {"AMI"}),
            ("une forme lue vient aussi", classees("amies"),
             {"AMI", "AMIES"}),
        ]
        for nom, rang_forme, attendus in cas:
            with self.subTest(nom):
                listes, _ = c.choisir([AMI], classees("amis", "amies"), set(),
                                      set(), range(1, 10), rang_forme)
                self.assertEqual(set().union(*listes.values()), attendus)

    def test_adjectifs_verbaux(self):
        # A read participle comes in only as the verb's own form, accepted,
        # at a game length, and not refused; a listed word no verb gives is
        # told, not dropped.
        participes = {"assis", "fâché", "fâchée", "aidée", "saisi", "vexé"}
        acceptes = {5: {"ASSIS", "FACHE", "AIDEE", "SAISI"}, 6: {"FACHEE"}}
        lus = {"ASSIS", "FACHE", "FACHEE", "SAISI", "VEXE", "TABLE"}
        listes, pas_participes = c.adjectifs_verbaux(
            lus, participes, acceptes, refuses={"SAISI"}, seules={"FACHEE"})
        self.assertEqual(listes, {5: {"ASSIS", "FACHE"}, 6: set()})
        self.assertEqual(pas_participes, ["TABLE"])

    def test_ajouter_recents(self):
        acceptes = {5: {"JOUER"}, 6: set()}
        c.ajouter_recents(acceptes, {"COVID", "COVIDS", "VISIONNAGE"})
        self.assertEqual(acceptes, {5: {"JOUER", "COVID"}, 6: {"COVIDS"}})

    def test_longueurs(self):
        listes, _ = c.choisir([AMI], TOUT, set(), set(), (4, 5))
        self.assertEqual(listes, {4: {"AMIS", "AMIE"}, 5: {"AMIES"}})


class Listes(unittest.TestCase):
    def lire(self, texte):
        with tempfile.TemporaryDirectory() as d:
            chemin = Path(d) / "liste.txt"
            chemin.write_text(texte, encoding="utf-8")
            return c.lire_liste(chemin)

    def test_lire_liste(self):
        cas = [
            ("# commentaire\nbête  =Forêt\n\n", {"BETE"}, {"FORET"}),
            ("ciguë œuf-mis # œuf\n", None, None),
            ("aïe  ail # ail\nail\n", {"AIE", "AIL"}, set()),
            ("œuf =cæcum\n", {"OEUF"}, {"CAECUM"}),
        ]
        for texte, mots, seuls in cas:
            with self.subTest(texte=texte):
                if mots is None:
                    with self.assertRaises(SystemExit):
                        self.lire(texte)
                else:
                    self.assertEqual(self.lire(texte), (mots, seuls))


if __name__ == "__main__":
    unittest.main()
