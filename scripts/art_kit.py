#!/usr/bin/env python3
"""Writes the game's art kit: the SVG pictures under assets/ui/ in one look (see
assets/ui/README.md). Edit the pictures here and run it again; it rewrites every file it owns."""
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "ui")

# The palette.
INK = "#1e2433"        # every outline
INK_SOFT = "#3a4257"
WHITE = "#ffffff"
CREAM = "#fff6e6"
CREAM_DARK = "#f0dfc2"
GOLD = "#ffc83d"
GOLD_DARK = "#e0951a"
GOLD_LIGHT = "#fff1b0"
GEM = "#3fd0ff"
GEM_DARK = "#1f7fe0"
GEM_LIGHT = "#d2f6ff"
RED = "#f0483e"
RED_DARK = "#b82a2a"
GREEN = "#5bd16a"
GREEN_DARK = "#2f9a43"
BLUE = "#3e8ef0"
BLUE_DARK = "#2458b8"
PURPLE = "#a65cf0"
PURPLE_DARK = "#6b34b0"
ORANGE = "#ff8a2a"
ORANGE_DARK = "#c85a10"
GREY = "#9aa6bf"
GREY_DARK = "#5f6a82"
STEEL = "#c9d1e0"
STEEL_DARK = "#7d879c"
WOOD = "#c07a3c"
WOOD_DARK = "#7e4a20"
RARITY = {"common": (GREY, GREY_DARK), "rare": (BLUE, BLUE_DARK), "epic": (PURPLE, PURPLE_DARK),
          "legendary": (GOLD, GOLD_DARK)}

S = 'stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"' % INK
S3 = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % INK


def svg(size, body, w=None, h=None):
    w = w or size
    h = h or size
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# ---------------------------------------------------------------- currencies
def coin():
    return svg(64, f'''<circle cx="32" cy="34" r="26" fill="{GOLD_DARK}" {S}/>
<circle cx="32" cy="30" r="26" fill="{GOLD}" {S}/>
<circle cx="32" cy="30" r="17" fill="none" stroke="{GOLD_DARK}" stroke-width="4"/>
<path d="M32 20 L32 40 M26 24 L38 24 M26 36 L38 36" fill="none" stroke="{GOLD_DARK}" stroke-width="5" stroke-linecap="round"/>
<path d="M16 22 A18 18 0 0 1 26 12" fill="none" stroke="{GOLD_LIGHT}" stroke-width="4" stroke-linecap="round"/>''')


def gem():
    return svg(64, f'''<path d="M14 22 L24 8 L40 8 L50 22 L32 56 Z" fill="{GEM}" {S}/>
<path d="M14 22 L50 22 M24 8 L28 22 L32 56 L36 22 L40 8" fill="none" stroke="{GEM_DARK}" stroke-width="3" stroke-linejoin="round"/>
<path d="M14 22 L32 56 L24 22 Z" fill="{GEM_DARK}" opacity="0.45"/>
<path d="M26 12 L22 19" stroke="{GEM_LIGHT}" stroke-width="4" stroke-linecap="round"/>''')


def coins_pile():
    return svg(64, f'''<ellipse cx="22" cy="46" rx="16" ry="9" fill="{GOLD_DARK}" {S}/>
<ellipse cx="22" cy="42" rx="16" ry="9" fill="{GOLD}" {S}/>
<ellipse cx="42" cy="40" rx="16" ry="9" fill="{GOLD_DARK}" {S}/>
<ellipse cx="42" cy="36" rx="16" ry="9" fill="{GOLD}" {S}/>
<ellipse cx="32" cy="26" rx="16" ry="9" fill="{GOLD_DARK}" {S}/>
<ellipse cx="32" cy="22" rx="16" ry="9" fill="{GOLD}" {S}/>
<path d="M24 20 A8 4 0 0 1 32 17" fill="none" stroke="{GOLD_LIGHT}" stroke-width="3" stroke-linecap="round"/>''')


def gems_pile():
    return svg(64, f'''<path d="M6 38 L12 30 L22 30 L28 38 L17 54 Z" fill="{GEM}" {S}/>
<path d="M36 38 L42 30 L52 30 L58 38 L47 54 Z" fill="{GEM}" {S}/>
<path d="M20 22 L27 12 L37 12 L44 22 L32 42 Z" fill="{GEM}" {S}/>
<path d="M20 22 L44 22 M6 38 L28 38 M36 38 L58 38" stroke="{GEM_DARK}" stroke-width="3"/>
<path d="M28 15 L25 19" stroke="{GEM_LIGHT}" stroke-width="3" stroke-linecap="round"/>''')


# ---------------------------------------------------------------- guns (wide pictures, 128 x 64)
def gun(body):
    return svg(0, body, 128, 64)


def guns():
    metal, dark = STEEL, STEEL_DARK
    return {
        "pistol": gun(f'''<path d="M28 16 L100 16 L100 32 L64 32 L58 56 L38 56 L44 32 L28 32 Z" fill="{metal}" {S}/>
<rect x="28" y="16" width="72" height="9" rx="2" fill="{dark}" {S3}/>
<path d="M52 32 C52 42 62 42 64 32" fill="none" {S3}/>
<path d="M90 20 L96 20" stroke="{WHITE}" stroke-width="3" stroke-linecap="round"/>'''),
        "smg": gun(f'''<path d="M18 20 L104 20 L104 32 L70 32 L66 40 L58 40 L56 32 L44 32 L40 54 L28 54 L32 32 L18 32 Z" fill="{metal}" {S}/>
<rect x="60" y="38" width="10" height="20" rx="2" fill="{dark}" {S3}/>
<rect x="104" y="23" width="14" height="6" rx="2" fill="{dark}" {S3}/>
<rect x="30" y="14" width="26" height="6" rx="2" fill="{INK_SOFT}" {S3}/>'''),
        "rifle": gun(f'''<path d="M6 26 L30 22 L96 22 L96 32 L60 32 L56 44 L46 44 L46 32 L30 32 L8 40 Z" fill="{WOOD}" {S}/>
<rect x="30" y="20" width="92" height="8" rx="2" fill="{metal}" {S3}/>
<rect x="46" y="12" width="28" height="8" rx="3" fill="{dark}" {S3}/>
<path d="M52 34 L50 44" stroke="{INK}" stroke-width="3"/>'''),
        "shotgun": gun(f'''<path d="M6 30 L34 24 L70 24 L70 34 L40 34 L10 44 Z" fill="{WOOD}" {S}/>
<rect x="34" y="18" width="88" height="8" rx="3" fill="{metal}" {S3}/>
<rect x="34" y="26" width="80" height="7" rx="3" fill="{dark}" {S3}/>
<rect x="74" y="26" width="24" height="10" rx="3" fill="{WOOD_DARK}" {S3}/>'''),
        "machinegun": gun(f'''<path d="M10 22 L40 20 L108 20 L108 34 L40 34 L12 40 Z" fill="{dark}" {S}/>
<rect x="60" y="14" width="30" height="26" rx="4" fill="{metal}" {S3}/>
<rect x="108" y="22" width="14" height="10" rx="2" fill="{INK_SOFT}" {S3}/>
<path d="M48 34 L44 54 M84 40 L90 56 M78 40 L72 56" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>
<rect x="62" y="40" width="14" height="12" rx="2" fill="{GOLD}" {S3}/>'''),
        "sniper": gun(f'''<path d="M4 30 L26 24 L80 24 L80 32 L40 32 L34 42 L26 42 L28 34 L6 40 Z" fill="{GREEN_DARK}" {S}/>
<rect x="26" y="24" width="98" height="6" rx="2" fill="{metal}" {S3}/>
<rect x="42" y="10" width="32" height="10" rx="5" fill="{INK_SOFT}" {S3}/>
<circle cx="74" cy="15" r="4" fill="{GEM}" {S3}/>
<path d="M54 20 L54 24 M64 20 L64 24" stroke="{INK}" stroke-width="3"/>'''),
        "bazooka": gun(f'''<rect x="14" y="18" width="92" height="20" rx="8" fill="{GREEN}" {S}/>
<path d="M106 14 L122 14 L122 42 L106 42 Z" fill="{GREEN_DARK}" {S}/>
<rect x="4" y="22" width="12" height="12" rx="3" fill="{dark}" {S3}/>
<path d="M46 38 L42 54 L52 54 L56 38 M70 38 L70 50" fill="{dark}" {S3}/>
<rect x="56" y="10" width="20" height="8" rx="3" fill="{INK_SOFT}" {S3}/>
<path d="M26 24 L92 24" stroke="{GREEN_DARK}" stroke-width="3" stroke-linecap="round"/>'''),
    }


# ---------------------------------------------------------------- perk weapons
def perk_weapons():
    return {
        "boomerang": svg(64, f'''<path d="M10 48 L28 10 L40 14 L26 40 L54 42 L52 54 Z" fill="{ORANGE}" {S}/>
<path d="M16 46 L30 16" stroke="{GOLD_LIGHT}" stroke-width="3" stroke-linecap="round"/>'''),
        "grenade": svg(64, f'''<ellipse cx="30" cy="38" rx="18" ry="20" fill="{GREEN}" {S}/>
<path d="M14 38 L46 38 M30 18 L30 58" stroke="{GREEN_DARK}" stroke-width="3"/>
<rect x="24" y="10" width="14" height="10" rx="2" fill="{STEEL}" {S}/>
<path d="M38 14 C48 8 54 14 50 22" fill="none" {S}/>
<circle cx="23" cy="30" r="3" fill="{WHITE}" opacity="0.7"/>'''),
        "molotov": svg(64, f'''<path d="M24 24 L24 16 L36 16 L36 24 C46 28 48 36 48 44 C48 54 42 58 30 58 C18 58 12 54 12 44 C12 36 14 28 24 24 Z" fill="{GEM}" opacity="0.9" {S}/>
<path d="M14 44 C14 52 20 56 30 56 C40 56 46 52 46 44 Z" fill="{ORANGE}"/>
<rect x="26" y="10" width="8" height="8" fill="{WOOD}" {S3}/>
<path d="M30 10 C24 4 34 2 30 -2 C40 2 40 8 34 10 Z" fill="{RED}" {S3} transform="translate(0 4)"/>'''),
        "pinball": svg(64, f'''<circle cx="32" cy="32" r="22" fill="{STEEL}" {S}/>
<circle cx="32" cy="32" r="12" fill="{WHITE}" opacity="0.35"/>
<circle cx="24" cy="24" r="6" fill="{WHITE}"/>
<path d="M46 46 L56 56 M50 38 L60 40 M38 50 L40 60" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'''),
        "shuriken": svg(64, f'''<path d="M32 4 L38 26 L60 32 L38 38 L32 60 L26 38 L4 32 L26 26 Z" fill="{STEEL}" {S}/>
<circle cx="32" cy="32" r="6" fill="{INK_SOFT}" {S3}/>
<path d="M32 8 L35 26" stroke="{WHITE}" stroke-width="2"/>'''),
    }


# ---------------------------------------------------------------- perk and skill kinds (a badge each)
def badge(color, dark, inner):
    return svg(64, f'''<circle cx="32" cy="33" r="27" fill="{dark}" {S}/>
<circle cx="32" cy="30" r="27" fill="{color}" {S}/>
{inner}''')


def arrow_up(x, y, size, rot=0, fill=WHITE):
    # A chunky arrow pointing up, centred on (x, y).
    s = size / 20.0
    return (f'<path transform="translate({x} {y}) rotate({rot}) scale({s})" '
            f'd="M0 -12 L10 0 L4 0 L4 10 L-4 10 L-4 0 L-10 0 Z" fill="{fill}" stroke="{INK}" '
            f'stroke-width="{3 / s:.2f}" stroke-linejoin="round"/>')


def bullet(x, y, rot=0, fill=GOLD):
    return (f'<g transform="translate({x} {y}) rotate({rot})"><path d="M-4 8 L-4 -4 C-4 -10 4 -10 4 -4 L4 8 Z" '
            f'fill="{fill}" {S3}/></g>')


def skills():
    return {
        "skill_frontal": badge(BLUE, BLUE_DARK, bullet(24, 30) + bullet(32, 26) + bullet(40, 30)),
        "skill_diagonal": badge(BLUE, BLUE_DARK, bullet(22, 32, -40) + bullet(32, 28) + bullet(42, 32, 40)),
        "skill_lateral": badge(BLUE, BLUE_DARK, bullet(18, 30, -90) + bullet(46, 30, 90) +
                               f'<circle cx="32" cy="30" r="5" fill="{INK}"/>'),
        "skill_back": badge(BLUE, BLUE_DARK, bullet(32, 22) + bullet(32, 40, 180)),
        "skill_damage": badge(RED, RED_DARK, f'''<path d="M30 12 L38 12 L36 30 L46 30 L28 52 L30 36 L20 36 Z" fill="{GOLD}" {S3}/>'''),
        "skill_critical": badge(RED, RED_DARK, f'''<circle cx="32" cy="30" r="14" fill="none" stroke="{WHITE}" stroke-width="4"/>
<path d="M32 10 L32 22 M32 38 L32 50 M12 30 L24 30 M40 30 L52 30" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>
<circle cx="32" cy="30" r="4" fill="{GOLD}" {S3}/>'''),
        "skill_attack_speed": badge(ORANGE, ORANGE_DARK, f'''<path d="M14 20 L30 30 L14 40 Z M30 20 L46 30 L30 40 Z" fill="{WHITE}" {S3}/>'''),
        "skill_shot_speed": badge(ORANGE, ORANGE_DARK, bullet(38, 30, 90) +
                                  f'<path d="M12 24 L26 24 M10 30 L28 30 M12 36 L26 36" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>'),
        "skill_projectile_size": badge(GREEN, GREEN_DARK, f'''<circle cx="36" cy="30" r="12" fill="{GOLD}" {S3}/>
<circle cx="17" cy="30" r="5" fill="{GOLD}" {S3}/>''' + arrow_up(36, 30, 12, 45, WHITE)),
        "skill_multi_attack": badge(PURPLE, PURPLE_DARK, f'''<path d="M20 16 L20 44 M32 16 L32 44 M44 16 L44 44" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>
<path d="M14 40 L50 20" stroke="{GOLD}" stroke-width="5" stroke-linecap="round"/>'''),
        "skill_range": badge(GREEN, GREEN_DARK, f'''<circle cx="32" cy="30" r="17" fill="none" stroke="{WHITE}" stroke-width="4" stroke-dasharray="6 5"/>
<circle cx="32" cy="30" r="6" fill="{WHITE}" {S3}/>'''),
        "skill_bazooka_range": badge(GREEN, GREEN_DARK, f'''<circle cx="32" cy="30" r="18" fill="{ORANGE}" {S3}/>
<circle cx="32" cy="30" r="10" fill="{GOLD}"/>
<circle cx="32" cy="30" r="4" fill="{WHITE}"/>'''),
        "skill_duration": badge(PURPLE, PURPLE_DARK, f'''<path d="M22 14 L42 14 L42 18 L34 30 L42 42 L42 46 L22 46 L22 42 L30 30 L22 18 Z" fill="{WHITE}" {S3}/>
<path d="M26 42 L38 42 L32 34 Z" fill="{GOLD}"/>'''),
        "skill_activator": badge(GOLD, GOLD_DARK, f'''<path d="M32 12 L36 26 L50 30 L36 34 L32 48 L28 34 L14 30 L28 26 Z" fill="{WHITE}" {S3}/>'''),
        "skill_ghost": badge(GEM, GEM_DARK, f'''<path d="M18 46 L18 28 C18 18 24 14 32 14 C40 14 46 18 46 28 L46 46 L41 42 L36 46 L32 42 L28 46 L23 42 Z" fill="{WHITE}" opacity="0.9" {S3}/>
<circle cx="27" cy="28" r="3" fill="{INK}"/><circle cx="37" cy="28" r="3" fill="{INK}"/>'''),
        "skill_ricochet": badge(GEM, GEM_DARK, f'''<path d="M12 40 L30 18 L52 38" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M46 30 L53 39 L42 41 Z" fill="{WHITE}" {S3}/>
<path d="M26 18 L34 18" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'''),
        # Character upgrades share the badges' look.
        "upgrade_xp": badge(GREEN, GREEN_DARK, f'''<path d="M32 12 L46 30 L32 48 L18 30 Z" fill="{GEM}" {S3}/>
<path d="M26 30 L38 30" stroke="{WHITE}" stroke-width="3"/>'''),
        "upgrade_hp_regen": badge(RED, RED_DARK, f'''<path d="M32 48 C16 38 14 30 14 24 C14 16 20 12 25 12 C29 12 31 14 32 17 C33 14 35 12 39 12 C44 12 50 16 50 24 C50 30 48 38 32 48 Z" fill="{WHITE}" {S3}/>
<path d="M32 22 L32 38 M24 30 L40 30" stroke="{GREEN}" stroke-width="5" stroke-linecap="round"/>'''),
        "upgrade_hp_max": badge(RED, RED_DARK, f'''<path d="M32 48 C16 38 14 30 14 24 C14 16 20 12 25 12 C29 12 31 14 32 17 C33 14 35 12 39 12 C44 12 50 16 50 24 C50 30 48 38 32 48 Z" fill="{WHITE}" {S3}/>''' + arrow_up(32, 30, 14, 0, RED)),
        "upgrade_luck": badge(GREEN, GREEN_DARK, f'''<circle cx="25" cy="23" r="8" fill="{WHITE}" {S3}/><circle cx="39" cy="23" r="8" fill="{WHITE}" {S3}/>
<circle cx="25" cy="37" r="8" fill="{WHITE}" {S3}/><circle cx="39" cy="37" r="8" fill="{WHITE}" {S3}/>
<path d="M32 30 L40 50" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'''),
    }


# ---------------------------------------------------------------- frames, buttons, panels (9-slice, 96 x 96)
def rarity_frame(name, color, dark):
    return svg(96, f'''<rect x="4" y="4" width="88" height="88" rx="16" fill="{dark}" {S}/>
<rect x="4" y="4" width="88" height="84" rx="16" fill="{color}" {S}/>
<rect x="14" y="14" width="68" height="64" rx="10" fill="{CREAM}" {S3}/>
<path d="M18 10 L40 10" stroke="{WHITE}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>''')


def button(color, dark, extra=""):
    return svg(96, f'''<rect x="4" y="8" width="88" height="84" rx="20" fill="{dark}" {S}/>
<rect x="4" y="4" width="88" height="78" rx="20" fill="{color}" {S}/>
<path d="M20 14 L76 14" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.45"/>{extra}''')


def panels():
    return {
        "panel": svg(96, f'''<rect x="4" y="4" width="88" height="88" rx="22" fill="{CREAM}" {S}/>
<rect x="12" y="12" width="72" height="72" rx="14" fill="none" stroke="{CREAM_DARK}" stroke-width="3"/>'''),
        "panel_dark": svg(96, f'''<rect x="4" y="4" width="88" height="88" rx="22" fill="{INK_SOFT}" {S}/>
<rect x="12" y="12" width="72" height="72" rx="14" fill="none" stroke="{INK}" stroke-width="3" opacity="0.6"/>'''),
        "popup_frame": svg(96, f'''<rect x="4" y="4" width="88" height="88" rx="22" fill="{CREAM}" {S}/>
<path d="M4 26 C4 14 12 4 26 4 L70 4 C84 4 92 14 92 26 L92 30 L4 30 Z" fill="{BLUE}" {S}/>
<path d="M20 12 L70 12" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.5"/>'''),
        "card_back": svg(96, f'''<rect x="4" y="4" width="88" height="88" rx="16" fill="{INK_SOFT}" {S}/>
<rect x="14" y="14" width="68" height="68" rx="10" fill="none" stroke="{GREY}" stroke-width="3" stroke-dasharray="6 6"/>'''),
        "bar_back": svg(0, f'''<rect x="2" y="2" width="92" height="36" rx="18" fill="{INK}"/>''', 96, 40),
        "bar_fill": svg(0, f'''<rect x="4" y="4" width="88" height="32" rx="16" fill="{WHITE}"/>
<rect x="14" y="9" width="68" height="6" rx="3" fill="{WHITE}" opacity="0.5"/>''', 96, 40),
        "ring": svg(96, f'''<circle cx="48" cy="48" r="38" fill="none" stroke="{WHITE}" stroke-width="14"/>'''),
        "dim": svg(8, f'<rect width="8" height="8" fill="{INK}"/>'),
    }


# ---------------------------------------------------------------- tabs, markers, small icons
def icons():
    heart = "M32 54 C12 42 8 32 8 24 C8 14 15 8 22 8 C27 8 30 11 32 14 C34 11 37 8 42 8 C49 8 56 14 56 24 C56 32 52 42 32 54 Z"
    star = "M32 6 L39.6 22.6 L57.7 24.6 L44.2 36.9 L47.9 54.7 L32 45.7 L16.1 54.7 L19.8 36.9 L6.3 24.6 L24.4 22.6 Z"
    return {
        "tab_shop": svg(64, f'''<path d="M10 24 L54 24 L50 56 L14 56 Z" fill="{ORANGE}" {S}/>
<path d="M22 26 L22 18 C22 8 42 8 42 18 L42 26" fill="none" {S}/>
<path d="M16 34 L48 34" stroke="{ORANGE_DARK}" stroke-width="3"/>'''),
        "tab_guns": svg(64, f'''<path d="M6 14 L58 14 L58 28 L34 28 L30 54 L14 54 L18 28 L6 28 Z" fill="{STEEL}" {S}/>
<rect x="6" y="14" width="52" height="8" rx="2" fill="{STEEL_DARK}" {S3}/>
<path d="M24 28 C24 38 32 38 34 28" fill="none" {S3}/>'''),
        "tab_play": svg(64, f'''<circle cx="32" cy="32" r="26" fill="{GREEN}" {S}/>
<path d="M26 18 L46 32 L26 46 Z" fill="{WHITE}" {S3}/>'''),
        "tab_upgrades": svg(64, f'''<rect x="8" y="8" width="48" height="48" rx="12" fill="{PURPLE}" {S}/>''' + arrow_up(32, 30, 26, 0, WHITE)),
        "lock": svg(64, f'''<path d="M20 28 L20 20 C20 6 44 6 44 20 L44 28" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>
<path d="M20 28 L20 20 C20 6 44 6 44 20 L44 28" fill="none" stroke="{STEEL}" stroke-width="4" stroke-linecap="round"/>
<rect x="10" y="26" width="44" height="32" rx="8" fill="{GOLD}" {S}/>
<circle cx="32" cy="40" r="5" fill="{INK}"/><path d="M32 42 L32 50" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'''),
        "red_dot": svg(32, f'''<circle cx="16" cy="16" r="12" fill="{RED}" {S3}/>
<circle cx="12" cy="12" r="3" fill="{WHITE}" opacity="0.7"/>'''),
        "advert_badge": svg(64, f'''<rect x="6" y="14" width="52" height="36" rx="10" fill="{PURPLE}" {S}/>
<path d="M27 22 L41 32 L27 42 Z" fill="{WHITE}" {S3}/>'''),
        "hand": svg(64, f'''<path d="M22 30 L22 8 C22 2 30 2 30 8 L30 26 L30 22 C30 17 37 17 37 22 L37 27 C37 22 44 22 44 27 L44 31 C44 26 51 26 51 31 L51 44 C51 54 45 60 35 60 L30 60 C24 60 20 56 16 50 L8 38 C5 33 11 28 16 32 Z" fill="{WHITE}" {S}/>
<path d="M30 34 L30 42 M37 34 L37 42 M44 34 L44 42" stroke="{GREY}" stroke-width="3" stroke-linecap="round"/>'''),
        "chest": svg(64, f'''<path d="M8 28 L8 20 C8 10 18 8 32 8 C46 8 56 10 56 20 L56 28 Z" fill="{WOOD}" {S}/>
<rect x="8" y="28" width="48" height="28" rx="4" fill="{WOOD}" {S}/>
<path d="M8 28 L56 28 M20 10 L20 56 M44 10 L44 56" stroke="{GOLD_DARK}" stroke-width="5"/>
<rect x="26" y="24" width="12" height="14" rx="3" fill="{GOLD}" {S3}/>'''),
        "heart": svg(64, f'''<path d="{heart}" fill="{RED}" {S}/>
<path d="M16 20 C16 16 19 14 22 14" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" opacity="0.7"/>'''),
        "star": svg(64, f'''<path d="{star}" fill="{GOLD}" {S}/>
<path d="M28 18 L25 24" stroke="{GOLD_LIGHT}" stroke-width="4" stroke-linecap="round"/>'''),
        "star_empty": svg(64, f'''<path d="{star}" fill="{GREY_DARK}" {S}/>'''),
        "arrow_right": svg(64, f'''<path d="M10 24 L34 24 L34 10 L56 32 L34 54 L34 40 L10 40 Z" fill="{GREEN}" {S}/>'''),
        "arrow_left": svg(64, f'''<path d="M54 24 L30 24 L30 10 L8 32 L30 54 L30 40 L54 40 Z" fill="{GREEN}" {S}/>'''),
        "arrow_up": svg(64, f'''<path d="M24 54 L24 30 L10 30 L32 8 L54 30 L40 30 L40 54 Z" fill="{GREEN}" {S}/>'''),
        "close": svg(64, f'''<circle cx="32" cy="32" r="26" fill="{RED}" {S}/>
<path d="M22 22 L42 42 M42 22 L22 42" stroke="{WHITE}" stroke-width="7" stroke-linecap="round"/>'''),
        "check": svg(64, f'''<circle cx="32" cy="32" r="26" fill="{GREEN}" {S}/>
<path d="M20 32 L28 41 L45 22" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'''),
        "settings": svg(64, f'''<path d="M28 6 L36 6 L38 14 L44 17 L51 12 L57 18 L52 25 L55 31 L62 33 L62 41 L55 43 L52 49 L57 56 L51 62 L44 57 L38 60 L36 68 L28 68 L26 60 L20 57 L13 62 L7 56 L12 49 L9 43 L2 41 L2 33 L9 31 L12 25 L7 18 L13 12 L20 17 L26 14 Z" transform="translate(0 -5) scale(1 1)" fill="{STEEL}" {S}/>
<circle cx="32" cy="32" r="10" fill="{INK_SOFT}" {S3}/>'''),
        "switch_on": svg(0, f'''<rect x="4" y="6" width="88" height="40" rx="20" fill="{GREEN}" {S}/>
<circle cx="70" cy="26" r="16" fill="{WHITE}" {S}/>
<path d="M22 26 L30 34 L42 18" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>''', 96, 52),
        "switch_off": svg(0, f'''<rect x="4" y="6" width="88" height="40" rx="20" fill="{GREY_DARK}" {S}/>
<circle cx="26" cy="26" r="16" fill="{STEEL}" {S}/>
<path d="M58 18 L74 34 M74 18 L58 34" stroke="{WHITE}" stroke-width="5" stroke-linecap="round"/>''', 96, 52),
        "sound": svg(64, f'''<path d="M8 24 L20 24 L34 10 L34 54 L20 40 L8 40 Z" fill="{WHITE}" {S}/>
<path d="M42 22 C48 28 48 36 42 42 M48 14 C58 24 58 40 48 50" fill="none" {S}/>'''),
        "music": svg(64, f'''<path d="M24 46 L24 14 L52 8 L52 40" fill="none" {S}/>
<ellipse cx="18" cy="46" rx="8" ry="6" fill="{WHITE}" {S}/><ellipse cx="46" cy="40" rx="8" ry="6" fill="{WHITE}" {S}/>'''),
        "vibration": svg(64, f'''<rect x="20" y="8" width="24" height="48" rx="6" fill="{WHITE}" {S}/>
<path d="M10 22 L6 32 L10 42 M54 22 L58 32 L54 42" fill="none" {S}/>'''),
        "skull": svg(64, f'''<path d="M12 30 C12 14 22 6 32 6 C42 6 52 14 52 30 C52 38 48 42 44 44 L44 54 L20 54 L20 44 C16 42 12 38 12 30 Z" fill="{WHITE}" {S}/>
<circle cx="24" cy="30" r="6" fill="{INK}"/><circle cx="40" cy="30" r="6" fill="{INK}"/>
<path d="M28 54 L28 46 M36 54 L36 46" stroke="{INK}" stroke-width="3"/>'''),
        "helper": svg(64, f'''<rect x="14" y="18" width="36" height="30" rx="10" fill="{STEEL}" {S}/>
<circle cx="25" cy="32" r="5" fill="{GEM}" {S3}/><circle cx="39" cy="32" r="5" fill="{GEM}" {S3}/>
<path d="M32 18 L32 8" {S}/><circle cx="32" cy="8" r="4" fill="{RED}" {S3}/>
<rect x="20" y="48" width="24" height="10" rx="3" fill="{STEEL_DARK}" {S}/>'''),
        "no_ads": svg(64, f'''<rect x="8" y="16" width="48" height="32" rx="8" fill="{PURPLE}" {S}/>
<path d="M27 24 L39 32 L27 40 Z" fill="{WHITE}"/>
<circle cx="32" cy="32" r="24" fill="none" stroke="{RED}" stroke-width="7"/>
<path d="M15 15 L49 49" stroke="{RED}" stroke-width="7" stroke-linecap="round"/>'''),
    }


# ---------------------------------------------------------------- the helper's widgets
def medal(color, dark, light):
    return svg(96, f'''<circle cx="48" cy="52" r="42" fill="{dark}" {S}/>
<circle cx="48" cy="47" r="42" fill="{color}" {S}/>
<circle cx="48" cy="47" r="31" fill="none" stroke="{light}" stroke-width="4" opacity="0.55"/>
<path d="M24 26 C30 18 38 14 46 13" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.6"/>''')


def helper_widgets():
    return {
        "medal_blue": medal(BLUE, BLUE_DARK, GEM_LIGHT),
        "medal_gold": medal(GOLD, GOLD_DARK, GOLD_LIGHT),
        "medal_purple": medal(PURPLE, PURPLE_DARK, WHITE),
        "medal_green": medal(GREEN, GREEN_DARK, WHITE),
        "trophy": svg(64, f'''<path d="M14 12 L8 12 C6 26 12 32 20 32 M50 12 L56 12 C58 26 52 32 44 32" fill="none" {S}/>
<path d="M14 8 L50 8 L50 20 C50 32 42 40 32 40 C22 40 14 32 14 20 Z" fill="{GOLD}" {S}/>
<rect x="27" y="40" width="10" height="8" fill="{GOLD_DARK}" {S3}/>
<rect x="18" y="48" width="28" height="9" rx="3" fill="{WOOD}" {S}/>
<path d="M21 14 L21 22" stroke="{GOLD_LIGHT}" stroke-width="4" stroke-linecap="round"/>'''),
        "sparkle": svg(64, f'''<path d="M32 4 C35 22 42 29 60 32 C42 35 35 42 32 60 C29 42 22 35 4 32 C22 29 29 22 32 4 Z" fill="{GOLD_LIGHT}" {S3}/>'''),
        "helper_hire": svg(64, f'''<rect x="10" y="20" width="34" height="28" rx="10" fill="{STEEL}" {S}/>
<circle cx="20" cy="33" r="4.5" fill="{GEM}" {S3}/><circle cx="34" cy="33" r="4.5" fill="{GEM}" {S3}/>
<path d="M27 20 L27 10" {S}/><circle cx="27" cy="9" r="4" fill="{RED}" {S3}/>
<rect x="16" y="48" width="22" height="9" rx="3" fill="{STEEL_DARK}" {S}/>
<circle cx="48" cy="46" r="12" fill="{GREEN}" {S}/>
<path d="M48 40 L48 52 M42 46 L54 46" stroke="{WHITE}" stroke-width="4" stroke-linecap="round"/>'''),
    }


def main():
    for name, text in guns().items():
        write(f"guns/{name}.svg", text)
    for name, text in perk_weapons().items():
        write(f"perks/{name}.svg", text)
    for name, text in skills().items():
        write(f"perks/{name}.svg", text)
    write("currency/coin.svg", coin())
    write("currency/gem.svg", gem())
    write("currency/coins_pile.svg", coins_pile())
    write("currency/gems_pile.svg", gems_pile())
    for rarity, (c, d) in RARITY.items():
        write(f"frames/frame_{rarity}.svg", rarity_frame(rarity, c, d))
    write("buttons/button.svg", button(GREEN, GREEN_DARK))
    write("buttons/button_advert.svg", button(PURPLE, PURPLE_DARK))
    write("buttons/button_gem.svg", button(BLUE, BLUE_DARK))
    write("buttons/button_disabled.svg", button(GREY, GREY_DARK))
    write("buttons/button_orange.svg", button(ORANGE, ORANGE_DARK))
    for name, text in panels().items():
        write(f"panels/{name}.svg", text)
    for name, text in icons().items():
        write(f"icons/{name}.svg", text)
    for name, text in helper_widgets().items():
        write(f"helpers/{name}.svg", text)
    print("art kit written under", os.path.normpath(ROOT))


if __name__ == "__main__":
    sys.exit(main())
