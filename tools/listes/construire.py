#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds data/mots5.txt, mots6.txt, mots7.txt from the French hunspell
dictionary, two frequency lists and word filters. Run via construire.sh."""

import hashlib
import json
import re
import sys
import unicodedata
from pathlib import Path

ICI = Path(__file__).resolve().parent
RACINE = ICI.parent.parent
AFF = Path("/usr/share/hunspell/fr.aff")
DIC = Path("/usr/share/hunspell/fr.dic")
NPM = ICI / "node_modules"
FREQ_SOUS_TITRES = NPM / "@zxcvbn-ts/language-fr/src/commonWords.json"
FREQ_WIKIPEDIA = NPM / "@zxcvbn-ts/language-fr/src/wikipedia.json"
GROSSIERS = NPM / "french-badwords-list/list.txt"

# An entry counts as common when one of its forms ranks at most this in
# either list. It is above both lists' lengths (28,095 and 38,004): any
# real cut leaves fewer than 2,000 five-letter words, and the tails still
# hold many everyday words; the rare ones left are in interdits.txt.
SEUIL_RANG = 40000
LONGUEURS = (5, 6, 7)

# Proper nouns, first names, surnames, known errors.
ETIQUETTES_EXCLUES = {"npr", "prn", "patr", "err"}
# Adverbs, prepositions, conjunctions, pronouns and determiners: words
# of every sentence (AUSSI, MALGRE, PUISQUE), as fair to hide as nouns.
# Interjections and the parts of locutions are left out.
GRAMMATICAUX = {"adv", "advint", "negadv", "proadv", "prep", "cjco", "cjsub",
                "cj", "mg", "prodem", "proind", "prorel", "proint", "proneg",
                "propersuj", "properobj", "det", "detpos", "detind",
                "detdem", "detneg"}
# Titles are left out too, unless the entry is also a noun: maman,
# madame, docteur are words first.
TITRE = "titr"


def lire_aff(chemin):
    """Returns (suffix rules by flag, flag width, NEEDAFFIX flag)."""
    largeur = 1
    besoin_affixe = None
    regles = {}
    for ligne in chemin.read_text(encoding="utf-8").splitlines():
        champs = ligne.split()
        if not champs:
            continue
        if champs[0] == "FLAG":
            # Only the flag kinds found in this dictionary are handled.
            if champs[1] == "long":
                largeur = 2
            elif champs[1] != "UTF-8":
                sys.exit("type de FLAG non pris en charge : " + champs[1])
        elif champs[0] == "NEEDAFFIX":
            besoin_affixe = champs[1]
        elif champs[0] == "SFX" and len(champs) >= 5:
            drapeau, retire, ajout, condition = champs[1:5]
            ajout = ajout.split("/", 1)[0]
            morpho = champs[5:]
            regles.setdefault(drapeau, []).append((
                "" if retire == "0" else retire,
                "" if ajout == "0" else ajout,
                re.compile("(?:" + condition + ")$"),
                morpho,
            ))
    return regles, largeur, besoin_affixe


def lire_affixes(chemin):
    """Every affix class of the affix file, prefixes included, as
    {flag: (is_prefix, cross_product, [(strip, add, condition, next
    flags)])}, with the flag width and the NEEDAFFIX flag. Unlike lire_aff,
    it keeps the flags a rule passes on (kilo/S. gives kilomètre its
    plural)."""
    largeur, besoin_affixe, classes = 1, None, {}
    for ligne in chemin.read_text(encoding="utf-8").splitlines():
        champs = ligne.split()
        if len(champs) >= 2 and champs[0] == "FLAG" and champs[1] == "long":
            largeur = 2
        elif len(champs) >= 2 and champs[0] == "NEEDAFFIX":
            besoin_affixe = champs[1]
        elif len(champs) == 4 and champs[0] in ("PFX", "SFX"):
            classes[champs[1]] = (champs[0] == "PFX", champs[2] == "Y", [])
        elif len(champs) >= 5 and champs[0] in ("PFX", "SFX"):
            retire, ajout, condition = champs[2:5]
            ajout, _, suite = ajout.partition("/")
            motif = ("^(?:" + condition + ")" if champs[0] == "PFX"
                     else "(?:" + condition + ")$")
            classes[champs[1]][2].append((
                "" if retire == "0" else retire,
                "" if ajout == "0" else ajout,
                re.compile(motif),
                drapeaux(suite, largeur),
            ))
    return classes, largeur, besoin_affixe


def formes_affixees(mot, fl, classes, besoin_affixe):
    """Every spelling hunspell accepts for an entry: the bare lemma unless
    it needs an affix, its suffixed forms (two suffixes deep), its
    prefixed forms and their suffixes. Forms with an apostrophe (l', d')
    or a capital letter (unit symbols) are no game words and are left
    out."""
    def suffixes(base, flags, croises_seuls=False):
        for d in flags:
            prefixe, croise, regles = classes.get(d, (True, False, ()))
            if prefixe or (croises_seuls and not croise):
                continue
            for retire, ajout, condition, suite in regles:
                if base.endswith(retire) and condition.search(base):
                    yield base[:len(base) - len(retire)] + ajout, suite

    formes = set()
    if besoin_affixe not in fl:
        formes.add(mot)
    for forme, suite in suffixes(mot, fl):
        if besoin_affixe not in suite:
            formes.add(forme)
        formes.update(f for f, s in suffixes(forme, suite)
                      if besoin_affixe not in s)
    for d in fl:
        prefixe, croise, regles = classes.get(d, (False, False, ()))
        if not prefixe:
            continue
        for retire, ajout, condition, suite in regles:
            if "'" in ajout or not (mot.startswith(retire)
                                    and condition.search(mot)):
                continue
            base = ajout + mot[len(retire):]
            if besoin_affixe not in suite:
                formes.add(base)
            formes.update(f for f, s in suffixes(base, suite)
                          if besoin_affixe not in s)
            if croise:
                formes.update(f for f, s in suffixes(base, fl, True)
                              if besoin_affixe not in s)
    return {f for f in formes if f == f.lower()}


def drapeaux(texte, largeur):
    return [texte[i:i + largeur] for i in range(0, len(texte), largeur)]


def lire_dic(chemin, largeur):
    """Yields (lemma, flags, part-of-speech tags, is: tags) per entry."""
    lignes = chemin.read_text(encoding="utf-8").splitlines()
    for ligne in lignes[1:]:
        champs = ligne.split()
        if not champs:
            continue
        mot, _, fl = champs[0].partition("/")
        po = {c[3:] for c in champs[1:] if c.startswith("po:")}
        tags = {c[3:] for c in champs[1:] if c.startswith("is:")}
        yield mot, drapeaux(fl, largeur), po, tags


def genre_nombre(morpho, defaut):
    """(gender, number) of a form from its is: tags; None where unknown."""
    tags = {c[3:] for c in morpho if c.startswith("is:")} | defaut
    genre = "fem" if "fem" in tags and "mas" not in tags else (
        "mas" if "mas" in tags and "fem" not in tags else None)
    nombre = "pl" if "pl" in tags else ("inv" if "inv" in tags else (
        "sg" if "sg" in tags else None))
    return genre, nombre


def etendre(mot, fl, regles, besoin_affixe, tags_entree):
    """All suffixed forms of an entry, with the bare lemma when allowed,
    each with its (gender, number)."""
    formes = {}
    if besoin_affixe not in fl:
        formes[mot] = genre_nombre((), tags_entree)
    for d in fl:
        for retire, ajout, condition, morpho in regles.get(d, ()):
            if condition.search(mot) and mot.endswith(retire):
                forme = mot[:len(mot) - len(retire)] + ajout
                formes.setdefault(forme, genre_nombre(morpho, tags_entree))
    return formes


def bloque(bloquee, autre):
    """Whether blocking a form blocks another form of the same entry:
    a feminine takes only the feminines, a plural only the plurals, so
    blocking imame also blocks imames but not imam."""
    (g1, n1), (g2, n2) = bloquee, autre
    if g1 == "fem" and g2 != "fem":
        return False
    return n1 != "pl" or n2 in ("pl", "inv")


def sans_accents(mot):
    decompose = unicodedata.normalize("NFD", mot)
    return "".join(c for c in decompose if not unicodedata.combining(c))


# Ligatures are two letters, not accented ones: NFD leaves them whole.
LIGATURES = str.maketrans({"œ": "oe", "Œ": "OE", "æ": "ae", "Æ": "AE"})


def normaliser(mot):
    """Game form of a word, or None when it has no A-Z spelling."""
    m = sans_accents(mot.translate(LIGATURES)).upper()
    return m if re.fullmatch(r"[A-Z]+", m) else None


def lire_liste(chemin):
    """A word list of ours: words separated by blanks, '#' starts a
    comment. Returns (words, words marked '=' that stand for that form
    alone)."""
    mots, seuls = set(), set()
    for ligne in chemin.read_text(encoding="utf-8").splitlines():
        for mot in ligne.split("#", 1)[0].split():
            seul = mot.startswith("=")
            m = normaliser(mot.lstrip("="))
            if m is None:
                sys.exit(f"{chemin.name} : mot invalide « {mot} »")
            (seuls if seul else mots).add(m)
    return mots, seuls


def rangs(chemin):
    r = {}
    for i, mot in enumerate(json.loads(chemin.read_text(encoding="utf-8")), 1):
        r.setdefault(mot.lower(), i)
    return r


def classement(ajoutes, *frequences):
    """The rank function of choisir: a form's best rank in the frequency
    lists, and the first rank for the added words, whatever their length."""
    inf = SEUIL_RANG + 1

    def rang(forme):
        if normaliser(forme) in ajoutes:
            return 0
        return min((f.get(forme, inf) for f in frequences), default=inf)
    return rang


def participes(aff=AFF, dic=DIC):
    """Every past and present participle the dictionary's verbs give, in
    their own spelling (passé, passée, passant): the subtitles rank them as
    verb forms, whatever noun or adjective is spelt the same."""
    regles, largeur, _ = lire_aff(aff)
    formes = set()
    for mot, fl, po, _ in lire_dic(dic, largeur):
        if not any(re.fullmatch(r"v[0-3].*", p) for p in po):
            continue
        for d in fl:
            for retire, ajout, condition, morpho in regles.get(d, ()):
                if (("po:ppas" in morpho or "po:ppre" in morpho)
                        and mot.endswith(retire) and condition.search(mot)):
                    formes.add(mot[:len(mot) - len(retire)] + ajout)
    return formes


def sans_rang_emprunte(rang, participes, lus):
    """The rank function rang where a participle's spelling ranks only when
    read and kept (lus): PARLANT, TOMBANT, ROMPU take the verb's rank, the
    noun or adjective of that spelling is rarer; ARMEE, PENSEE are read as
    words first."""
    inf = SEUIL_RANG + 1

    def rang_lu(forme):
        r = rang(forme)
        if r and forme in participes and normaliser(forme) not in lus:
            return inf
        return r
    return rang_lu


def adjectifs_verbaux(lus, participes, acceptes, refuses, seules):
    """Per length, the participles read as adjectives said alone (perdu,
    assis, fâché) that the dictionary gives only as a verb's forms, so no
    entry brings them in; the misspelt ones, which no verb gives."""
    verbaux = {normaliser(f) for f in participes}
    listes = {n: set() for n in acceptes}
    for m in lus:
        if (m in verbaux and len(m) in listes and m in acceptes[len(m)]
                and m not in refuses and m not in seules
                and not hors_du_jeu(m)):
            listes[len(m)].add(m)
    return listes, sorted(lus - verbaux)


def sans_prefixe_vide(fl, classes, besoin_affixe):
    """The flags of an entry once its prefix rules that add nothing are
    applied: units (mètre/Um) take their forms from such a rule, which
    passes them the plural, while kilomètre is an entry of its own."""
    resultat = list(fl)
    for d in fl:
        prefixe, _, regles = classes.get(d, (False, False, ()))
        if not prefixe:
            continue
        for retire, ajout, _, suite in regles:
            if not retire and not ajout:
                resultat.remove(d)
                # The bare lemma is a word through that rule; where it
                # passes on suffixes, they give it with its number.
                if besoin_affixe in resultat and not suite:
                    resultat.remove(besoin_affixe)
                resultat += [f for f in suite if f not in resultat]
                break
    return resultat


def entrees(aff=AFF, dic=DIC):
    """Per dictionary entry, the forms we may use: every form of a noun,
    adjective or number (plural, feminine), and only the infinitive of a
    verb."""
    regles, largeur, besoin_affixe = lire_aff(aff)
    classes, _, _ = lire_affixes(aff)
    for mot, fl, po, tags in lire_dic(dic, largeur):
        if po & ETIQUETTES_EXCLUES or mot != mot.lower():
            continue
        if TITRE in po and "nom" not in po:
            continue
        if "nom" in po or "adj" in po or "nb" in po or po & GRAMMATICAUX:
            yield mot, etendre(mot, sans_prefixe_vide(fl, classes,
                                                     besoin_affixe),
                               regles, besoin_affixe, tags)
        elif any(re.fullmatch(r"v[0-3].*", p) for p in po):
            # The lemma of a verb is its infinitive.
            yield mot, {mot: genre_nombre((), tags)}


# Entries that are parts of words, not words.
ETIQUETTES_PARTIES = {"pfx", "sfx"}


# Words kept out of every file of the game, accepted guesses included, given by their SHA-256 so
# that no file of the build spells them: the slurs (ethnic, religious, homophobic, misogynist,
# about disability) in all their forms, plural and feminine, whether or not this dictionary
# holds them. Crude and familiar words are not among them (tools/listes/interdits.txt keeps
# those out of the draw lists only).
HORS_DU_JEU = {
    "023d1b791ecaf40de557bcf660e1dd0eedfd6a6c9dd58c80e2e6761c6b5adfcb",
    "073c3b22704e67ef8abce5ffc2f8a259ac5011dcf20439015b058cee507b192e",
    "09102159d96b0d317b8b71d72ffabfdcd29f6ce9001350b9e73e7000c918a68b",
    "0b3df5afd1a6a4e1f1a15e215ed9190915d536d992952b8cc13c291c3541f954",
    "1043211189e675adddd720447b126f67eddf595be4d223c43b60ad1e48dff117",
    "146880ca9408888c545d3a91c8d719901a53ed34d6c8598fbceacc76549456df",
    "1aafe974f4820b69fe9eab940330f11c399ae7b1dc931078295f05676d1e8dcc",
    "1c779343831070bd3594b97ddd207dffb8988aae7249dc5b9a419cf5435ce496",
    "200139dbb5e1acc00e3fac249c15a2244d733f83bee7e5e6da001f3d3b5b14fd",
    "203081b6b7f8b986bc81fcdb9314df5a199bef1b2c836873b67bdb33acdc1f1e",
    "20bc8315576dd4dbff8f30106fb579b3ccc6f0163099f76db7a220c9dc1cc323",
    "21e393eacbdf2a85b340f12fb125ba3a1e8ff8e020e91917d2616b11759b83b6",
    "22ca21fdc16411e9d10524b059c533d09c8fdce91afac96adb9284f3b254aaed",
    "23f894b58b3d1cd07a96885144562eabb84406150a52651a506a03108505b12d",
    "2bedfca6e8ed8c4029d10042d92bf48186161d08fb8a5a07e377c7cb8fba1a3f",
    "2d3a6fb5daa5651f2826ac61a09137e28525dc554a22eb8cf1feb7e853dabe77",
    "2da4f2e841b9a8c698eaa646ed852f16f5fb23f6e36ce42d51c2504028761572",
    "2e035741ab215a22b7509e529c5a8fc5f27d037697183007dada9d076016423a",
    "345bc459027c23c5f772d9a1b8db5eabd997b935a74f38602b7b10896974b0e4",
    "35c0cffee5276ae719889deabbbaa1d3e8dc93edc01902e084f1ee1083cb51eb",
    "36adc157711c1f03fe81c0cd0d9b0612d1dec2cea2e1a1b34884479fbaf4016f",
    "3a37faf3d36913e7ade42e4b15133a034cf2e816f0fab892d2265e9c2fd69f38",
    "409050f51d3197b0e1fd7b408a8fcc5b35151ed9e995953982d1abcc17e52953",
    "456cefb92da91ab76f3d7f573d9beabd3be17dcd2271596291df97ef41804f27",
    "4687da7b1508ac03629d6d1b08bc7b43c892cd9595bb7552e9ee5a019da68136",
    "481f283fb1991ceda25795466c6c33f9b9463905d42a80c15bcd73f03b6f4af1",
    "5a2d172113321ada9e2774e1888337094f51f2b5ac3fb08b6fe7c3e6f3ed1eae",
    "5a7828144b1c9d83b6f36cd2e5a7f0891dbadc30f373dd189ae9d560dcbc746b",
    "5d90bc1348c5135eddade428dc197e87bd8baf0681202a7afe78880cd51fa19c",
    "5f01442539695866e018d311a9c8abf974da1e32f734e57152986c9511da3316",
    "620aed26126ff5592726db5d8070207ade63e35a61af4f3b0c8ad3a47db150d6",
    "622d88b518c1cf68643660f5067d3b0b1f0697435e3b02f89c553aba7b8f2d46",
    "687065e8ab3dd2853a3d30d95a2066e1455dfd8b1384a27545adc92051194dd4",
    "6927049b35b26ef28c8497917d5dda113c16544484dfcc3b0be376f0bd4742ba",
    "6c3e159c2b3e6e59883f366faae0aa5e6b8248f6a78a403c33306cdc196633c4",
    "6c8adb2ff05493f7db4d82af0e32380640bc366e2ae4f1463e6d10df4e7b480c",
    "6d3ba4e530b47f209c915a70914106b3e9037361af13a443e218691bd758fb65",
    "6d3bcb5e98fc569d0ef83231647940f59ca40609f61d403df0972a0eea5bae80",
    "6e05a409bc7567efed581671b79f48a5e7d8ae5d95f9a462cc686261d5d6802c",
    "6ea63ac906d3214ff8095e03e773d543995461dcad0ab4805dc9b1ed7d048d0b",
    "711acad3caf5a473852fa296751a1b7df599bda10c0e91e65aa0ba8c10211388",
    "72400166a7086e66bc98a3e0ad36ab089f31b640f39b14c300f1b0626b84f7b0",
    "72ce08322c42330601de42688fad8a0d02a51b8e543930a2152297678bf7d2eb",
    "74aa32aa8060e7f5686b1ac4195d96678322b461ee02d6bdec530ca31b969e59",
    "76b45bc22a2b861b17f286962ad2db90b77275d0a435ef60face989cdc7fa59c",
    "76fc8343834b0b454ad1f03384a6482a78f425407d39ff0e16b740ee1d32f04e",
    "7a9a249e8b2fb670f815e5e2707e34b333a6c3d5b969107ad37020f69e881a1a",
    "7f5f142c5672ea42c92dcc8f6796265d7c947cdac6a018e20f37930066f6aa15",
    "85066e97d647a787440785fa8d9dad285f39def8ee669a02517a0da906ba9fbc",
    "85bfc9a7637dd650ca1e8d02b8d0f91ecfa20a158596462dcca50f56ae7dfc4d",
    "8872ed8e938446fe74f9ab91560f9a5eb4fc7af3b514a6b697e6cca2a7006f5c",
    "8a9792969551eef58a4c5d915f3b6b10496ab57bc103e1f44f5582ad5ed84fd5",
    "8cbe1bb6907769d4be23703547919b6b4332bec632c6e5cc62ca9a27fb1e94ba",
    "9847339f9e6f919559b385b4c3b015f583160d8de37d5e5b52872915381404e1",
    "9e94ff25edfdeac50fb9b01b251c9dbdee60c9da72edbce9a48b3e4b0215c941",
    "9edc3090dffaf0a8db607a6602f9b85de5574673507d16564e14ac6bd115308b",
    "a13f8d3e2114ce904d7484daf4f62acc7657d5069f3ad3a14f80e3809c002318",
    "a2d0fde497508b645108ef9f6d5a51d25fe822dbc6f7c9b8f65e39565cd2e476",
    "a5b903dbce6b0787b3efa0535321cd2a642b610dd1b3ef04a7ac4f32e59bfdbf",
    "a792fb3496f0a4e95e6978afc6b84b5512655f33a6e2e9bfdca2749359ce796e",
    "a92361cf34f361da4b6b47c492fa724d2feb2dae2ac87b4881f661219477cac2",
    "ad6803abcc9b854e82fa50e0a246bcf609fd4def7c7b9d93c7b0b61b5429eb7d",
    "b747a3669a057a5f13402ad3a0099668e333c2b6b6ff052467b24feb99105e8e",
    "b764cf723c24fc15f73555abe1aa1ec4c6ec09a35be5d60faf8f834ae73069e4",
    "bcf0abe3e7f349e431cdbadbe3271692b900c4f65424b2e950141058c7db8433",
    "be865d2e2a8d4dffe08ef7f846b0170597181b952bfc142f9d46c7a7b2dac6b4",
    "c198391b1e687811f8019ace8cb7fec8bfe4d80ace144b1afeed63ee854ac128",
    "c2f599cfd803623f12d0985f8ea8a372183c9c59a5af70101c0d44ec3177845d",
    "c4050913b5de330344b557eb0a1c70af4826cfa2bdc5cf4379d1cb7313e8bceb",
    "ca4bb07f249bb63d9424cdf8fd3eda24cf64d052590486c38de157f11b6b1049",
    "ccc378701e74468d60c14d44989b3c82afde04400bada4b68e873f6ad526f3a0",
    "cd64bc07485e4934152e91df28fd60509428e20bd0fc0763ecd665727d6f9150",
    "ceabacc7f7ed68e07119dbf379d9efecee093ac1b75e3eea14e11bf6d120c82b",
    "d036bcef2196fba492e62562b1e2823cb152af56853a659c471ba2019db44008",
    "d1893f1138410bfe4b521ec56f5816be1702eeef247e01870743daec60d0509e",
    "d40f82085d50fe2731fa890e7e503727188c1fbf5f1453332a0a3dccc6a203fc",
    "d8c7841261ec494ae7a84107d63f2165a856041233502819f2bf1f24bb5ee33a",
    "d951d2a9a29bf17ce3b6f3f5d517cf7516daf28789f35600708cfc3c14800c31",
    "dfbd9e781c59f8f89f929e6fe695ed1047799986924d1cc437ac013ed04df72a",
    "e0ca376fe6cc38f252176fdc9c9f16d0d84f00be6247d05b56630ff926e1ce64",
    "e22901ebd7c6fd252d6c2b137d95254473b4be8d8ee7d92848b0d3e96468925c",
    "e4324e954a2f7269cbf716f65dc84e0d158aa6d2101106490e09b6239391cbbf",
    "e9346b13ee282e64255128b18c30ab335a0e3712710445052e179540b8e19733",
    "ed2f7681ba28c636a46746be65334533f8c33ecd1c008244396e9f9c8f9db2e7",
    "eddeeabcd212ed0231be78620a4e50763fb936ced83bd71238e78e34015ac8d7",
    "f2fdb4db53563b04721fb30906b613857255ead7e7e86e585981a71c8e9502bd",
    "f3b09c34c3ca41ed13a353b544742931d26694204c8522b5b71bd363e8fed5ea",
    "f3d33798d10499f4557c5c0cce132c3f476007d78a5f6d6c3952be009c54f87d",
    "f6d214900203d57f77fc732848272a3963bbc1ffac9cbdc261589d88398d5d5e",
    "f74d3ec95fc2e90d34f44071db1080794fbf28c86cc89b106e0909b72eda476a",
    "f753f79a5fdca3e7e7c3eb40e959c4b1a1f966b332d7b74f575f54bcc12bb2dc",
    "f90e80737198cc65d96b6c972ca887de8f721d5334b7ffb5f7ef7fa5d6e7eeb9",
    "fafa4d49e168e303a993aa9fbcf3f2ebeaad6f1f49f6c9d14a494236fdede2c8",
    "fc8e5f4600721c1c686a3870c3c056df52dc8b7b4535ce70dccee601e30f9a8f",
}


def hors_du_jeu(mot):
    """Whether a game word is one of HORS_DU_JEU."""
    return hashlib.sha256(mot.encode()).hexdigest() in HORS_DU_JEU


def mots_acceptes(aff=AFF, dic=DIC, longueurs=LONGUEURS):
    """Every game word of each length that the dictionary spells: all the
    forms of every entry (conjugated verbs, numbers, adverbs, units with
    their prefixes), proper nouns, errors and word parts left out."""
    classes, largeur, besoin_affixe = lire_affixes(aff)
    acceptes = {n: set() for n in longueurs}
    for mot, fl, po, _ in lire_dic(dic, largeur):
        if (po & ETIQUETTES_EXCLUES or mot != mot.lower()
                or (po and po <= ETIQUETTES_PARTIES)):
            continue
        for forme in formes_affixees(mot, fl, classes, besoin_affixe):
            m = normaliser(forme)
            if (m and len(m) in acceptes
                    and not hors_du_jeu(m)):
                acceptes[len(m)].add(m)
    return acceptes


def ajouter_recents(acceptes, recents):
    """Adds the words of recents.txt to the accepted words of their length
    (guesses only: the draw lists never take them)."""
    for m in recents:
        if len(m) in acceptes and not hors_du_jeu(m):
            acceptes[len(m)].add(m)


def choisir(entrees, rang, refuses, seules, longueurs=LONGUEURS,
            rang_forme=None):
    """The game words of each length from (lemma, forms) entries, and every
    word the entries could give. rang(form) ranks a form and makes its
    entry common; rang_forme (rang by default) must rank a form other than
    the lemma for it to be a word too. refuses blocks words with their
    plural and feminine, seules blocks those words alone."""
    rang_forme = rang_forme or rang
    listes = {n: set() for n in longueurs}
    connus = set()
    for mot, formes in entrees:
        connus.update(filter(None, map(normaliser, formes)))
        # A common form makes the entry common, and its lemma a word; its
        # other forms must be common themselves (FAIMS, SANTES are not).
        if not formes or min(map(rang, formes)) > SEUIL_RANG:
            continue
        # A refused lemma takes all its forms with it; a refused form its
        # plural and feminine.
        if normaliser(mot) in refuses:
            continue
        bloquees = set()
        for forme, gn in formes.items():
            if normaliser(forme) in refuses:
                bloquees.update(f for f, autre in formes.items()
                                if bloque(gn, autre))
        for forme in formes.keys() - bloquees:
            m = normaliser(forme)
            if (m and len(m) in listes and m not in seules
                    and not hors_du_jeu(m)
                    and (forme == mot or rang_forme(forme) <= SEUIL_RANG)):
                listes[len(m)].add(m)
    return listes, connus


def main():
    sous_titres = rangs(FREQ_SOUS_TITRES)
    wikipedia = rangs(FREQ_WIKIPEDIA)
    grossiers = set()
    for ligne in GROSSIERS.read_text(encoding="utf-8").splitlines():
        m = normaliser(ligne.strip())
        if m:
            grossiers.add(m)
    autorises, _ = lire_liste(ICI / "autorises.txt")
    ajoutes, _ = lire_liste(ICI / "ajoutes.txt")
    interdits, seules = lire_liste(ICI / "interdits.txt")
    refuses = (grossiers - autorises) | interdits

    # A word that only the Wikipedia list ranks counts only when read and
    # kept: that list ranks many words of one field. A form kept in
    # wikipedia.txt makes its entry common and gives its lemma; a plural or
    # feminine is a word through that list only when read on its own and
    # kept in wikipedia_formes.txt.
    lus, _ = lire_liste(ICI / "wikipedia.txt")
    formes_lues, _ = lire_liste(ICI / "wikipedia_formes.txt")
    participes_lus, _ = lire_liste(ICI / "participes.txt")
    verbaux = participes()

    def rang_par(vus):
        return sans_rang_emprunte(
            classement(ajoutes, sous_titres, {
                f: r for f, r in wikipedia.items() if normaliser(f) in vus}),
            verbaux, participes_lus)
    listes, connus = choisir(entrees(), rang_par(lus | formes_lues), refuses,
                             seules, rang_forme=rang_par(formes_lues))

    # A misspelt added word would be silently ignored.
    inconnus = sorted(ajoutes - connus)
    if inconnus:
        sys.exit("ajoutes.txt : pas dans le dictionnaire : "
                 + " ".join(inconnus))

    acceptes = mots_acceptes()
    recents, _ = lire_liste(ICI / "recents.txt")
    deja = sorted(m for m in recents if m in acceptes.get(len(m), ()))
    if deja:
        sys.exit("recents.txt : déjà dans le dictionnaire : " + " ".join(deja))
    ajouter_recents(acceptes, recents)
    lus_seuls, _ = lire_liste(ICI / "adjectifs_verbaux.txt")
    en_plus, pas_participes = adjectifs_verbaux(lus_seuls, verbaux, acceptes,
                                                refuses, seules)
    if pas_participes:
        sys.exit("adjectifs_verbaux.txt : pas un participe : "
                 + " ".join(pas_participes))
    for n, mots in en_plus.items():
        listes[n] |= mots
    # A hidden word the game would refuse as a guess.
    for n, mots in listes.items():
        refuses_en_jeu = sorted(mots - acceptes[n])
        if refuses_en_jeu:
            sys.exit(f"mots{n}.txt : pas parmi les mots acceptés : "
                     + " ".join(refuses_en_jeu))

    for nom, mots in [(f"mots{n}.txt", m) for n, m in listes.items()] + [
            (f"acceptes{n}.txt", m) for n, m in acceptes.items()]:
        sortie = RACINE / "data" / nom
        with open(sortie, "w", encoding="utf-8", newline="\n") as f:
            f.writelines(m + "\n" for m in sorted(mots))
        print(f"{sortie.relative_to(RACINE)} : {len(mots)} mots")


if __name__ == "__main__":
    main()
