#!/usr/bin/env python3
"""Writes the diamond shop's view templates: the shop (assets/Views/Main/ShopCanvas.json), the
desktop store's confirmation (assets/Views/Other/StoreConfirmView.json) and the three terms pages
(assets/Views/Terms/*.json). Run from the repository root: python3 tools/make_shop_views.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Views")

NIGHT, PANEL, PANEL_LIGHT, RIM = "0B1020", "18213D", "26335E", "3A4A80"
ACCENT, GOLD, DIAMOND, CLAIM, BOOST = "4FC3F7", "FFC940", "7FE3FF", "35C759", "B388FF"
TEXT, DIM = "FFFFFF", "A9B4D0"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), stretch=False):
    lo, hi = ((0, 0), (1, 1)) if stretch else (anchor, anchor)
    return {"type": "RectTransform", "anchorMin": list(lo), "anchorMax": list(hi),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def node(name, components, children=None, active=True):
    n = {"name": name, "layer": "UI"}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def text(value="", size=40, color=TEXT, align="MiddleCenter", bold=False, wrap=False, term=None):
    c = [{"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
          "bold": bold, "wrap": wrap}]
    if term:
        c.append({"type": "LocalizedText", "term": term})
    return c


def image(color, sprite=None, border=None, raycast=False):
    c = {"type": "Image", "color": color}
    if sprite:
        c["sprite"] = sprite
    if border:
        c["border"] = border
    c["raycastTarget"] = raycast
    return c


def button(target, call, arg=None):
    on = {"target": target, "call": call}
    if arg is not None:
        on["arg"] = arg
    return {"type": "Button", "onClick": [on]}


PANEL_SPRITE = ("Sprites/UI/Panel", [32, 32, 32, 32])
BUTTON_SPRITE = ("Sprites/UI/Button", [34, 40, 34, 34])
PILL_SPRITE = ("Sprites/UI/Pill", [31, 31, 31, 31])


def close_button(call, pos=(-70, -70)):
    return node("CloseBtn", [rect((1, 1), pos, (96, 96)),
                             image(PANEL_LIGHT, "Sprites/UI/CircleButton", raycast=True),
                             button(".", call)],
                [node("Icon", [rect(size=(80, 80))] + text("<icon=close>", 56))])


def pack_card(name, pos, diamonds, icon_size, call, arg, label_term, label_color, top=None,
              icon="<icon=diamond>", icon_color=DIAMOND):
    children = [
        node("Glow", [rect((0.5, 1), (0, -112), (230, 230)), image(icon_color + "33", "Sprites/UI/Glow")]),
        node("Icon", [rect((0.5, 1), (0, -112), (200, 200))] + text(icon, icon_size, icon_color)),
        node("Amount", [rect((0.5, 0), (0, 118), (290, 64))] + text(top or str(diamonds), 48, TEXT, bold=True)),
        node("BuyLabel", [rect((0.5, 0), (0, 48), (260, 72)), image(label_color, *PILL_SPRITE)],
             [node("Label", [rect(stretch=True, size=(-20, 0))] + text("", 34, TEXT, bold=True, term=label_term))]),
    ]
    comps = [rect((0.5, 1), pos, (300, 330), pivot=(0.5, 1)), image(PANEL_LIGHT, *BUTTON_SPRITE, raycast=True),
             button(".", call, arg)]
    return node(name, comps, children)


def subs_card(name, x, title_node, bonus, tip_node, buy_call, accent):
    return node(name, [rect((0.5, 1), (x, -1040), (470, 420), pivot=(0.5, 1)), image(PANEL_LIGHT, *PANEL_SPRITE)], [
        node("Crown", [rect((0.5, 1), (0, -58), (90, 90))] + text("<icon=workspace_premium>", 72, accent)),
        node(title_node, [rect((0.5, 1), (0, -130), (440, 60))] + text("", 44, accent, bold=True)),
        node("Bonus", [rect((0.5, 1), (0, -190), (440, 56))] +
             text("+%d <color=#7FE3FF><icon=diamond></color>" % bonus, 40, TEXT, bold=True)),
        node("NoAds", [rect((0.5, 1), (0, -242), (440, 46))] +
             text("", 30, DIM, term="Shop_NoAds")),
        node("Tip", [rect((0.5, 1), (0, -294), (450, 56))] + text("", 28, TEXT, wrap=True)),
        node("Subscribed", [rect((0.5, 0), (0, 56), (300, 76))] +
             text("", 36, CLAIM, bold=True, term="Shop_Subscribed")),
        node("BuyBtn", [rect((0.5, 0), (0, 56), (300, 84)), image(CLAIM, *BUTTON_SPRITE, raycast=True),
                        button(".", buy_call)],
             [node("Label", [rect(stretch=True, pos=(0, 3), size=(-20, 0))] +
                   text("", 36, TEXT, bold=True, term="Shop_Subscribe"))]),
    ])


def link(name, x, call, term):
    return node(name, [rect((0.5, 0), (x, 62), (308, 68)), image(PANEL_LIGHT, *PILL_SPRITE, raycast=True),
                       button(".", call)],
                [node("Label", [rect(stretch=True, size=(-24, 0))] + text("", 25, ACCENT, wrap=True, term=term))])


def shop():
    panel_children = [
        node("Title", [rect((0.5, 1), (0, -86), (700, 90))] +
             text("", 58, GOLD, bold=True, term="Shop_Title")),
        close_button("ShopCanvasController.ClickClose"),
        node("Balance", [rect((0.5, 1), (0, -190), (340, 84)), image(NIGHT + "CC", *PILL_SPRITE)], [
            node("Icon", [rect((0, 0.5), (52, 0), (64, 64))] + text("<icon=diamond>", 52, DIAMOND)),
            node("DiamondNumText", [rect((0, 0.5), (96, 0), (220, 70), pivot=(0, 0.5))] +
                 text("0", 42, TEXT, "MiddleLeft", bold=True)),
        ]),
        pack_card("Pack500", (-320, -260), 500, 96, "ShopCanvasController.ClickBuyDiamonds", 500, "Shop_Buy", CLAIM),
        pack_card("Pack1800", (0, -260), 1800, 112, "ShopCanvasController.ClickBuyDiamonds", 1800, "Shop_Buy", CLAIM),
        pack_card("Pack3000", (320, -260), 3000, 128, "ShopCanvasController.ClickBuyDiamonds", 3000, "Shop_Buy", CLAIM),
        pack_card("Pack7000", (-320, -610), 7000, 140, "ShopCanvasController.ClickBuyDiamonds", 7000, "Shop_Buy", CLAIM),
        pack_card("Pack20000", (0, -610), 20000, 156, "ShopCanvasController.ClickBuyDiamonds", 20000, "Shop_Buy", CLAIM),
        pack_card("FreeAdsBtn", (320, -610), 20, 112, "ShopCanvasController.ClickFreeAdsBtn", None, "Shop_Free", ACCENT,
                  top="+20", icon="<icon=play_circle>", icon_color=ACCENT),
        node("SubsHeading", [rect((0.5, 1), (0, -1000), (900, 70))] +
             text("", 44, GOLD, bold=True, term="Shop_Subscriptions")),
        subs_card("SubsWeek", -245, "WeekText", 150, "Tip", "ShopCanvasController.ClickSubsWeekBtn", ACCENT),
        subs_card("SubsMonth", 245, "MonthText", 250, "Tip", "ShopCanvasController.ClickSubsMonthBtn", BOOST),
        node("SubsTermText", [rect((0.5, 0), (0, 190), (900, 140))] + text("", 26, DIM, "MiddleCenter", wrap=True)),
        link("TermsSubBtn", -320, "ShopCanvasController.ClickTermsSub", "Shop_TermsSubs"),
        link("PrivacyBtn", 0, "ShopCanvasController.ClickTermsPrivacy", "Shop_Privacy"),
        link("TermsServiceBtn", 320, "ShopCanvasController.ClickTermsService", "Shop_TermsService"),
    ]
    fields = {
        "type": "ShopCanvasController",
        "diamondNumText": "Panel/Balance/DiamondNumText",
        "freeAdsBtn": "Panel/FreeAdsBtn",
        "buySubsWeekBtn": "Panel/SubsWeek/BuyBtn",
        "buySubsMonthBtn": "Panel/SubsMonth/BuyBtn",
        "weekText": "Panel/SubsWeek/WeekText",
        "monthText": "Panel/SubsMonth/MonthText",
        "subsTermText": "Panel/SubsTermText",
        "weekTip2Text": "Panel/SubsWeek/Tip",
        "monthTip2Text": "Panel/SubsMonth/Tip",
        "panel": "Panel",
    }
    return node("ShopCanvas", [rect(stretch=True), image("050814E0", raycast=True), fields], [
        node("Panel", [rect(size=(1020, 1780)), image(PANEL, *PANEL_SPRITE)], panel_children)])


def confirm():
    return node("StoreConfirmView", [
        rect(stretch=True),
        {"type": "Canvas", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5, "sortingOrder": 90},
        {"type": "StoreConfirmView", "productText": "Panel/ProductText", "iconText": "Panel/Icon"},
    ], [
        node("Backdrop", [rect(stretch=True), image("050814D8", raycast=True)]),
        node("Panel", [rect(size=(860, 900)), image(PANEL, *PANEL_SPRITE)], [
            node("Badge", [rect((0.5, 1), (0, -70), (520, 72)), image(PANEL_LIGHT, *PILL_SPRITE)], [
                node("Icon", [rect((0, 0.5), (50, 0), (56, 56))] + text("<icon=store>", 44, ACCENT)),
                node("Label", [rect(stretch=True, pos=(30, 0), size=(-110, 0))] +
                     text("", 32, TEXT, bold=True, term="Store_Badge"))]),
            node("Title", [rect((0.5, 1), (0, -170), (780, 80))] +
                 text("", 52, GOLD, bold=True, term="Store_ConfirmTitle")),
            node("Glow", [rect((0.5, 1), (0, -320), (260, 260)), image(DIAMOND + "40", "Sprites/UI/Glow")]),
            node("Icon", [rect((0.5, 1), (0, -320), (200, 200))] + text("<icon=diamond>", 150, DIAMOND)),
            node("ProductText", [rect((0.5, 1), (0, -460), (780, 76))] + text("", 48, TEXT, bold=True)),
            node("NoMoney", [rect((0.5, 1), (0, -580), (760, 150))] +
                 text("", 36, CLAIM, wrap=True, term="Store_TestNote")),
            node("CancelBtn", [rect((0.5, 0), (-200, 90), (340, 120)), image(RIM, *BUTTON_SPRITE, raycast=True),
                               button(".", "StoreConfirmView.ClickCancel")],
                 [node("Label", [rect(stretch=True, pos=(0, 4))] + text("", 44, TEXT, bold=True, term="Cancel"))]),
            node("ConfirmBtn", [rect((0.5, 0), (200, 90), (340, 120)), image(CLAIM, *BUTTON_SPRITE, raycast=True),
                                button(".", "StoreConfirmView.ClickConfirm")],
                 [node("Label", [rect(stretch=True, pos=(0, 4))] + text("", 44, TEXT, bold=True, term="Store_Buy"))]),
        ]),
    ])


def terms(name, icon, title_term, block_terms):
    blocks = []
    y = -230
    for i, term in enumerate(block_terms):
        blocks.append(node("Text%d" % (i + 1), [rect((0.5, 1), (0, y), (860, 330), pivot=(0.5, 1))] +
                           text("", 34, TEXT if i == 0 else DIM, "UpperCenter", wrap=True, term=term)))
        y -= 290
    return node(name, [rect(stretch=True), image("050814E8", raycast=True), {"type": "TermsScript"},
                       {"type": "TermsScript2", "text2": "Panel/Text2", "text3": "Panel/Text3"}], [
        node("Panel", [rect(size=(960, 1380)), image(PANEL, *PANEL_SPRITE)], [
            node("Icon", [rect((0.5, 1), (0, -80), (100, 100))] + text("<icon=%s>" % icon, 80, ACCENT)),
            node("Title", [rect((0.5, 1), (0, -165), (760, 80))] + text("", 48, GOLD, bold=True, term=title_term)),
            close_button("TermsScript.ClickCloseBtn"),
        ] + blocks + [
            node("OkBtn", [rect((0.5, 0), (0, 90), (400, 120)), image(ACCENT, *BUTTON_SPRITE, raycast=True),
                           button(".", "TermsScript.ClickCloseBtn")],
                 [node("Label", [rect(stretch=True, pos=(0, 4))] + text("", 44, TEXT, bold=True, term="OK"))]),
        ])])


def write(path, tree):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


write("Main/ShopCanvas.json", shop())
write("Other/StoreConfirmView.json", confirm())
write("Terms/TermsSubs.json", terms("TermsSubs", "workspace_premium", "Shop_TermsSubs",
                                    ["Terms_Subs_1", "Terms_Subs_2", "Terms_Subs_3"]))
write("Terms/TermsPolicy.json", terms("TermsPolicy", "lock", "Shop_Privacy",
                                      ["Terms_Policy_1", "Terms_Policy_2", "Terms_Policy_3"]))
write("Terms/TermsService.json", terms("TermsService", "description", "Shop_TermsService",
                                       ["Terms_Service_1", "Terms_Service_2", "Terms_Service_3"]))
