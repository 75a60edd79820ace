#!/usr/bin/env python3
"""Writes the templates of the reward offers and the meteor gifts: the boost, bonus, auto-tap,
small-shop and meteor-gift pop-ups (assets/Views/Main/), the black hole's offer
(assets/Views/Home/HoleAdsView.json) and the three flying gift buttons (assets/Views/MeteorBtn/).
Layout in 1080x1920 reference units, the palette and pictures of the README's "Look and feel".

    python3 tools/make_offer_views.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

NIGHT, PANEL, PANEL_LIGHT, RIM = "0B1020", "18213D", "26335E", "3A4A80"
ACCENT, GOLD, DIAMOND, CLAIM, BOOST, ALERT = "4FC3F7", "FFC940", "7FE3FF", "35C759", "B388FF", "FF4D5E"
TEXT, DIM = "FFFFFF", "A9B4D0"


def rt(amin, amax, pos, size, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def top(y, size):  # centred, y below the parent's top edge
    return rt((0.5, 1), (0.5, 1), (0, y), size)


def bottom(y, size):
    return rt((0.5, 0), (0.5, 0), (0, y), size)


def fill(pos=(0, 0), size=(0, 0)):
    return rt((0, 0), (1, 1), pos, size)


def img(color, sprite=None, border=None, raycast=False, **extra):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if border:
        c["border"] = border
    if not raycast:
        c["raycastTarget"] = False
    c.update(extra)
    return c


def text(s, size, color=TEXT, align="MiddleCenter", bold=False, wrap=False):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align}
    if bold:
        c["bold"] = True
    c["wrap"] = wrap
    return c


def term(t):
    return {"type": "LocalizedText", "term": t}


def node(name, comps, children=None, active=True):
    n = {"name": name, "layer": "UI"}
    if not active:
        n["active"] = False
    n["components"] = comps
    if children:
        n["children"] = children
    return n


PANEL_IMG = img(PANEL, "Sprites/UI/Panel", [32, 32, 32, 32], raycast=True)
PILL = [31, 31, 31, 31]
BUTTON = [34, 40, 34, 34]


def button(call, arg=None):
    c = {"target": ".", "call": call}
    if arg is not None:
        c["arg"] = arg
    return {"type": "Button", "onClick": [c]}


def close_btn(view):
    return node("CloseBtn", [rt((1, 1), (1, 1), (-70, -70), (96, 96)),
                             img(PANEL_LIGHT, "Sprites/UI/CircleButton", raycast=True),
                             button(view + ".ClickCloseBtn")],
                [node("Icon", [fill(), text("<icon=close>", 56)])])


def hero(icon, color, y=-170):
    """The glow and big icon at the top of a panel."""
    return [node("Glow", [top(y, (440, 440)), img(color + "66", "Sprites/UI/Glow")]),
            node("Icon", [top(y, (240, 240)), text(icon, 200, color),
                          {"type": "Animator", "playOnActivate": "Pulse", "clips": [
                              {"name": "Pulse", "loop": True, "tracks": [
                                  {"property": "scale",
                                   "keys": [[0, 1, 1, 1], [1, 1.08, 1.08, 1], [2, 1, 1, 1]]}]}]}])]


def title(y=-350):
    return node("TitleText", [top(y, (800, 100)), text("", 64, GOLD, bold=True)])


def content(y, h=110, size=40):
    return node("ContentText", [top(y, (760, h)), text("", size, DIM, wrap=True)])


def timer_group(y, name="TimerGo", active=False):
    return node(name, [top(y, (440, 110)), img(NIGHT, "Sprites/UI/Pill", PILL)], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (60, 0), (70, 70)), text("<icon=schedule>", 54, ACCENT)]),
        node("TimerText", [fill((30, 0), (-90, 0)), text("00:00", 64, TEXT, bold=True)])], active)


def ads_button(view, y, label_term, width=640, extra=None, label=((40, 4), (-180, 0))):
    kids = [node("Icon", [rt((0, 0.5), (0, 0.5), (80, 4), (90, 90)), text("<icon=play_circle>", 80)]),
            node("Label", [fill(*label), text("", 50, bold=True), term(label_term)])]
    kids += extra or []
    kids.append(node("FreeText", [rt((0.5, 1), (0.5, 1), (0, 30), (420, 60)),
                                  img(GOLD, "Sprites/UI/Pill", PILL), text("", 34, NIGHT, bold=True)],
                     active=False))
    return node("AdsBtn", [bottom(y, (width, 150)), img(CLAIM, "Sprites/UI/Button", BUTTON, raycast=True),
                           button(view + ".ClickAdsBtn")], kids)


def diamond_button(view, y, width=640):
    return node("DiamondBtn", [bottom(y, (width, 120)), img(RIM, "Sprites/UI/Button", BUTTON, raycast=True),
                               button(view + ".ClickDiamondBtn")], [
        node("Icon", [rt((0.5, 0.5), (0.5, 0.5), (-45, 4), (80, 80)), text("<icon=diamond>", 60, DIAMOND)]),
        node("DiamondNumText", [rt((0.5, 0.5), (0.5, 0.5), (95, 4), (160, 90)),
                                text("20", 52, TEXT, "MiddleLeft", bold=True)])])


def view(name, comp, panel_size, children):
    return node(name, [fill(), img("050814C8", raycast=True), comp],
                [node("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), panel_size), PANEL_IMG], children)])


def offer_links(**paths):
    base = {"panelView": "Panel", "titleText": "Panel/TitleText", "contentText": "Panel/ContentText"}
    base.update(paths)
    return base


def boost():
    comp = {"type": "BoostAdsView", **offer_links(
        adsBtn="Panel/BtnsGo/AdsBtn", diamondBtn="Panel/BtnsGo/DiamondBtn",
        diamondNumText="Panel/BtnsGo/DiamondBtn/DiamondNumText",
        adsFreeNumText="Panel/BtnsGo/AdsBtn/FreeText", btnsGo="Panel/BtnsGo", timerGo="Panel/TimerGo",
        timerText="Panel/TimerGo/TimerText", tipTimeText="Panel/BtnsGo/TipTime/TipTimeText",
        tipTimeGo="Panel/BtnsGo/TipTime",
        percentText="Panel/PercentChip/PercentText")}
    return view("BoostAdsView", comp, (880, 1160), hero("<icon=rocket_launch>", BOOST) + [
        close_btn("BoostAdsView"), title(),
        node("PercentChip", [top(-440, (260, 70)), img(BOOST, "Sprites/UI/Pill", PILL)],
             [node("PercentText", [fill(), text("+300%", 42, NIGHT, bold=True)])]),
        content(-560),
        timer_group(-720),
        node("BtnsGo", [fill()], [
            node("TipTime", [top(-720, (440, 110)), img(NIGHT, "Sprites/UI/Pill", PILL)], active=False, children=[
                node("Icon", [rt((0, 0.5), (0, 0.5), (60, 0), (70, 70)), text("<icon=schedule>", 54, BOOST)]),
                node("TipTimeText", [fill((30, 0), (-90, 0)), text("00:00", 60, TEXT, bold=True)])]),
            ads_button("BoostAdsView", 260, "Offer_Watch"),
            diamond_button("BoostAdsView", 100)])])


def bonus():
    comp = {"type": "BonusAdsView", **offer_links(
        adsBtn="Panel/BtnsGo/AdsBtn", diamondBtn="Panel/BtnsGo/DiamondBtn",
        diamondNumText="Panel/BtnsGo/DiamondBtn/DiamondNumText",
        adsFreeNumText="Panel/BtnsGo/AdsBtn/FreeText", btnsGo="Panel/BtnsGo", timerGo="Panel/TimerGo",
        timerText="Panel/TimerGo/TimerText", bonusNumText="Panel/RewardBox/BonusNumText")}
    return view("BonusAdsView", comp, (880, 1160), hero("<icon=history>", ACCENT) + [
        close_btn("BonusAdsView"), title(), content(-450),
        node("RewardBox", [top(-600, (640, 130)), img(NIGHT, "Sprites/UI/Pill", PILL)], [
            node("AtomIcon", [rt((0, 0.5), (0, 0.5), (80, 0), (96, 96)), img(GOLD, "Sprites/UI/Atom")]),
            node("BonusNumText", [fill((50, 0), (-180, 0)), text("+0", 76, TEXT, bold=True)])]),
        timer_group(-760),
        node("BtnsGo", [fill()], [ads_button("BonusAdsView", 260, "Offer_Watch"),
                                  diamond_button("BonusAdsView", 100)])])


def auto_tap():
    labels = []
    for i in range(5):
        x = -320 + i * 160
        labels.append(node("Label%d" % i, [rt((0.5, 1), (0.5, 1), (x, -672), (130, 50)),
                                            text("%ds" % (90 + 10 * i), 32, DIM, bold=True)]))
    comp = {"type": "AutoTapView", **offer_links(
        adsBtn="Panel/AdsBtn", adsFreeNumText="Panel/AdsBtn/FreeText", timerGo="Panel/TimerGo",
        timerText="Panel/TimerGo/TimerText", adsText="Panel/AdsBtn/Label", adsTipText="Panel/AdsBtn/TipLabel",
        upMonetyText="Panel/UpgradeBtn/Price/PriceText", upgradeBtn="Panel/UpgradeBtn", barFill="Panel/Bar/Fill",
        labels=["Panel/Bar/Label%d" % i for i in range(5)])}
    # Each label sits under its step of the fill: 0.2, 0.4, ... 1.0 of the track.
    for i, lab in enumerate(labels):
        lab["components"][0]["anchoredPosition"] = [-332 + 664 * 0.2 * (i + 1), -672]
    bar = node("Bar", [fill()], [
        node("Track", [top(-610, (680, 52)), img(NIGHT, "Sprites/UI/Pill", PILL)]),
        node("Fill", [top(-610, (664, 36)), img(ACCENT, "Sprites/UI/BarFill", fillMethod="Horizontal",
                                                  fillAmount=0.2)])] + labels)
    upgrade = node("UpgradeBtn", [top(-800, (640, 120)), img(RIM, "Sprites/UI/Button", BUTTON, raycast=True),
                                  button("AutoTapView.ClickUpgradeBtn")], [
        node("Label", [rt((0, 0), (1, 1), (-90, 4), (-250, 0)), text("", 44, TEXT, bold=True), term("AutoTap_Upgrade")]),
        node("Price", [rt((1, 0.5), (1, 0.5), (-120, 4), (200, 84)), img(NIGHT, "Sprites/UI/Pill", PILL)], [
            node("Icon", [rt((0, 0.5), (0, 0.5), (44, 0), (60, 60)), text("<icon=diamond>", 44, DIAMOND)]),
            node("PriceText", [fill((30, 0), (-70, 0)), text("30", 44, TEXT, bold=True)])])])
    ads = ads_button("AutoTapView", 130, "Offer_Watch", extra=[
        node("TipLabel", [fill((40, 4), (-180, 0)), text("+90s", 52, TEXT, bold=True)], active=False)])
    return view("AutoTapView", comp, (880, 1280), hero("<icon=touch_app>", BOOST) + [
        close_btn("AutoTapView"), title(), content(-460, 130), bar, upgrade,
        timer_group(-950), ads])


def shop_small():
    comp = {"type": "ShopSmallView", **offer_links(adsBtn="Panel/AdsBtn", shopBtn="Panel/ShopBtn")}
    return view("ShopSmallView", comp, (880, 1060), hero("<icon=diamond>", DIAMOND) + [
        close_btn("ShopSmallView"),
        node("TitleText", [top(-350, (800, 100)), text("", 64, GOLD, bold=True), term("Offer_FreeDiamonds")]),
        node("ContentText", [top(-450, (760, 100)), text("", 40, DIM, wrap=True), term("Offer_ShopSmallTip")]),
        node("RewardBox", [top(-590, (420, 130)), img(NIGHT, "Sprites/UI/Pill", PILL)], [
            node("Icon", [rt((0, 0.5), (0, 0.5), (90, 0), (100, 100)), text("<icon=diamond>", 84, DIAMOND)]),
            node("Amount", [fill((50, 0), (-140, 0)), text("+20", 76, TEXT, bold=True)])]),
        ads_button("ShopSmallView", 260, "Offer_Watch"),
        node("ShopBtn", [bottom(100, (640, 120)), img(RIM, "Sprites/UI/Button", BUTTON, raycast=True),
                         button("ShopSmallView.ClickShopBtn")], [
            node("Icon", [rt((0, 0.5), (0, 0.5), (80, 4), (80, 80)), text("<icon=store>", 60, DIAMOND)]),
            node("Label", [fill((30, 4), (-180, 0)), text("", 44, TEXT, bold=True), term("Offer_DiamondShop")])])])


def hole():
    comp = {"type": "HoleAdsView", **offer_links(adsBtn="Panel/AdsBtn", lockedLabel="Panel/AdsBtn/Locked",
                                                 resetLabel="Panel/AdsBtn/ResetLabel",
                                                 lockText="Panel/AdsBtn/Locked/LockText")}
    black_hole = [
        node("Glow", [top(-190, (520, 520)), img(BOOST + "88", "Sprites/UI/Glow")]),
        node("Disk", [top(-190, (300, 300)), img(ACCENT + "AA", "Sprites/UI/Ring"),
                      {"type": "Animator", "playOnActivate": "Spin", "clips": [
                          {"name": "Spin", "loop": True, "tracks": [
                              {"property": "scale", "keys": [[0, 1, 1, 1], [1.5, 1.1, 0.9, 1], [3, 1, 1, 1]]}]}]}]),
        node("Horizon", [top(-190, (230, 230)), img("000000", "Sprites/UI/Circle")]),
        node("Rim", [top(-190, (250, 250)), img(BOOST, "Sprites/UI/Ring")])]
    return view("HoleAdsView", comp, (880, 1100), black_hole + [
        close_btn("HoleAdsView"),
        node("TitleText", [top(-400, (800, 100)), text("", 64, GOLD, bold=True)]),
        node("ContentText", [top(-540, (760, 170)), text("", 40, DIM, wrap=True)]),
        node("AdsBtn", [bottom(150, (640, 170)), img(ALERT, "Sprites/UI/Button", BUTTON, raycast=True),
                        button("HoleAdsView.ClickAdsBtn")], [
            node("Locked", [fill()], [
                node("Icon", [rt((0, 0.5), (0, 0.5), (80, 4), (80, 80)), text("<icon=lock>", 64)]),
                node("LockText", [fill((40, 4), (-180, 0)), text("", 38, TEXT, bold=True, wrap=True)])]),
            node("ResetLabel", [fill()], [
                node("Icon", [rt((0, 0.5), (0, 0.5), (80, 4), (90, 90)), text("<icon=play_circle>", 80)]),
                node("Label", [fill((40, 4), (-180, 0)), text("", 52, TEXT, bold=True), term("Reset")])],
                 active=False)])])


def gift():
    comp = {"type": "GiftMeteorView", "panelView": "Panel", "adsBtn": "Panel/AdsBtn",
            "adsFreeNumText": "Panel/AdsBtn/FreeText", "bonusNumText": "Panel/RewardBox/BonusNumText",
            "adsMultiText": "Panel/AdsBtn/Multi/MultiText", "atomImg": "Panel/RewardBox/AtomIcon",
            "diamondImg": "Panel/RewardBox/DiamondIcon"}
    return view("GiftMeteorView", comp, (880, 1000), hero("<icon=auto_awesome>", GOLD) + [
        close_btn("GiftMeteorView"),
        node("TitleText", [top(-350, (800, 100)), text("", 64, GOLD, bold=True), term("Meteor_Gift")]),
        node("ContentText", [top(-440, (760, 70)), text("", 40, DIM, wrap=True), term("Meteor_Tip")]),
        node("RewardBox", [top(-570, (640, 130)), img(NIGHT, "Sprites/UI/Pill", PILL)], [
            node("AtomIcon", [rt((0, 0.5), (0, 0.5), (80, 0), (96, 96)), img(GOLD, "Sprites/UI/Atom")]),
            node("DiamondIcon", [rt((0, 0.5), (0, 0.5), (80, 0), (96, 96)), text("<icon=diamond>", 80, DIAMOND)],
                 active=False),
            node("BonusNumText", [fill((50, 0), (-180, 0)), text("+0", 76, TEXT, bold=True)])]),
        ads_button("GiftMeteorView", 260, "Offer_Watch", label=((5, 4), (-300, 0)), extra=[
            node("Multi", [rt((1, 0.5), (1, 0.5), (-80, 4), (120, 80)), img(NIGHT + "66", "Sprites/UI/Pill", PILL)],
                 [node("MultiText", [fill(), text("x3", 44, GOLD, bold=True)])])]),
        node("CollectBtn", [bottom(100, (480, 110)), img(RIM, "Sprites/UI/Button", BUTTON, raycast=True),
                            button("GiftMeteorView.ClickCloseBtn")],
             [node("Label", [fill((0, 4)), text("", 42, TEXT, bold=True), term("Collect")])])])


def flying(name):
    return node(name, [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (384, 160)),
                       img("FFFFFF", "Sprites/Offers/" + name, raycast=True), {"type": "Button"},
                       {"type": "Animator", "playOnActivate": "Twinkle", "clips": [
                           {"name": "Twinkle", "loop": True, "tracks": [
                               {"property": "scale", "keys": [[0, 1, 1, 1], [0.6, 1.06, 1.06, 1], [1.2, 1, 1, 1]]}]}]}])


def write(rel, tree):
    path = os.path.join(ROOT, rel + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, separators=(", ", ": "))
        f.write("\n")


def main():
    write("Views/Main/BoostAdsView", boost())
    write("Views/Main/BonusAdsView", bonus())
    write("Views/Main/AutoTapView", auto_tap())
    write("Views/Main/ShopSmallView", shop_small())
    write("Views/Main/GiftMeteorView", gift())
    write("Views/Home/HoleAdsView", hole())
    for name in ("Meteor", "Comet", "Aerolite"):
        write("Views/MeteorBtn/" + name, flying(name))


if __name__ == "__main__":
    main()
