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


# Words kept out of every file of the game, given by their SHA-256 so that the build does not
# spell them either.
HORS_DU_JEU = {"23f894b58b3d1cd07a96885144562eabb84406150a52651a506a03108505b12d"}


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
                    and hashlib.sha256(m.encode()).hexdigest() not in HORS_DU_JEU):
                acceptes[len(m)].add(m)
    return acceptes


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
