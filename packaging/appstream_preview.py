#!/usr/bin/env python3
"""Shows the AppStream entry as a software centre shows it: installs a build
into a scratch root, composes the catalogue a distribution would ship from it
(appstreamcli compose, package appstream-compose), lays out the catalogue's
entry as a software centre's page in one language (icon, name, summary,
screenshots with their captions, description, release notes, licence,
content rating) and photographs the page with headless Chromium.

  packaging/appstream_preview.py BUILD_DIR OUT.png [LANG]   (LANG: en or ja)

The screenshots are read from resources/screenshots/ where their addresses
point into the repository, so that no network is needed."""
import gzip
import html
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"
REPO_URL = "https://raw.githubusercontent.com/tobira/tobira/main/"


def localized(parent, tag, lang):
    """The child TAG of PARENT in LANG, else the untranslated one."""
    plain = None
    for child in parent.findall(tag):
        if child.get(XML_LANG) == lang:
            return child
        if child.get(XML_LANG) is None and plain is None:
            plain = child
    return plain


def text(parent, tag, lang):
    node = localized(parent, tag, lang)
    return "" if node is None else " ".join((node.text or "").split())


def markup(node, lang):
    """A description's paragraphs and lists, in LANG where translated."""
    out = []
    for child in node:
        if child.get(XML_LANG) not in (None, lang):
            continue
        if lang != "en" and child.get(XML_LANG) is None and any(
                c.tag == child.tag and c.get(XML_LANG) == lang for c in node):
            continue
        if child.tag == "p":
            out.append("<p>%s</p>" % html.escape(" ".join((child.text or "").split())))
        elif child.tag in ("ul", "ol"):
            out.append("<%s>%s</%s>" % (child.tag, markup_items(child, lang), child.tag))
    return "\n".join(out)


def markup_items(node, lang):
    items = [li for li in node if li.get(XML_LANG) == lang] or \
        [li for li in node if li.get(XML_LANG) is None]
    return "".join("<li>%s</li>" % html.escape(" ".join((li.text or "").split())) for li in items)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    build, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    lang = sys.argv[3] if len(sys.argv) == 4 else "en"
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium or not shutil.which("appstreamcli"):
        sys.exit("appstream_preview: needs chromium and appstreamcli (appstream-compose)")
    work = tempfile.mkdtemp()
    try:
        root, result = os.path.join(work, "root"), os.path.join(work, "result")
        subprocess.run(["cmake", "--install", build, "--prefix", "/usr"], check=True,
                       stdout=subprocess.DEVNULL, env=dict(os.environ, DESTDIR=root))
        subprocess.run(["appstreamcli", "compose", "--no-net", "--origin", "tobira",
                        "--result-root", result, root], check=True, stdout=subprocess.DEVNULL)
        catalogue = os.path.join(result, "usr/share/swcatalog")
        with gzip.open(os.path.join(catalogue, "xml/tobira.xml.gz")) as f:
            component = ET.parse(f).getroot().find("component")
        icon = os.path.join(catalogue, "icons/tobira/128x128",
                            component.find("icon[@type='cached']").text)
        shots = []
        for shot in component.iter("screenshot"):
            image = shot.find("image").text.strip()
            path = os.path.join(source, image[len(REPO_URL):]) if image.startswith(REPO_URL) else image
            shots.append((path, text(shot, "caption", lang)))
        releases = []
        for release in component.iter("release"):
            description = localized(release, "description", lang)
            releases.append("<h3>%s <small>%s</small></h3>%s" % (
                html.escape(release.get("version")), html.escape(release.get("date") or ""),
                "" if description is None else markup(description, lang)))
        rating = component.find("content_rating")
        rated = [] if rating is None else list(rating)
        words = {
            "en": ("Screenshots", "Description", "Release notes", "Details", "Licence",
                   "Age rating", "Suitable for all ages (OARS 1.1: no content of concern)",
                   "Developer", "Website", "Install"),
            "ja": ("スクリーンショット", "説明", "リリースノート", "詳細", "ライセンス",
                   "年齢区分", "全年齢対象 (OARS 1.1: 該当する内容なし)", "開発者", "ウェブサイト",
                   "インストール"),
        }[lang]
        description = localized(component, "description", lang)
        page = """<!DOCTYPE html><html lang="%(lang)s"><head><meta charset="utf-8"><style>
body { font-family: 'IPAPGothic', sans-serif; margin: 0; background: #f6f5f4; color: #222; }
header { display: flex; align-items: center; gap: 24px; padding: 24px 40px; background: #fff;
         border-bottom: 1px solid #ddd; }
header img { width: 96px; height: 96px; image-rendering: auto; }
h1 { margin: 0; font-size: 30px; } .summary { color: #555; font-size: 17px; margin-top: 6px; }
.install { margin-left: auto; background: #3584e4; color: #fff; padding: 10px 26px;
           border-radius: 6px; font-weight: bold; }
main { padding: 8px 40px 30px; } h2 { font-size: 19px; margin: 22px 0 8px; }
.shots { display: flex; gap: 18px; } figure { margin: 0; background: #fff; padding: 8px;
         border-radius: 8px; box-shadow: 0 1px 3px #0003; }
figure img { width: 430px; display: block; } figcaption { font-size: 13px; color: #555; margin-top: 6px; }
p, li { line-height: 1.5; font-size: 15px; } h3 { font-size: 15px; margin: 10px 0 2px; }
table { border-collapse: collapse; font-size: 14px; } td { padding: 3px 16px 3px 0; }
td:first-child { color: #777; }
</style></head><body>
<header><img src="file://%(icon)s"><div><h1>%(name)s</h1><div class="summary">%(summary)s</div>
</div><div class="install">%(install)s</div></header><main>
<h2>%(w_shots)s</h2><div class="shots">%(shots)s</div>
<h2>%(w_desc)s</h2>%(description)s
<h2>%(w_rel)s</h2>%(releases)s
<h2>%(w_det)s</h2><table>
<tr><td>%(w_lic)s</td><td>%(license)s</td></tr>
<tr><td>%(w_age)s</td><td>%(age)s</td></tr>
<tr><td>%(w_dev)s</td><td>%(developer)s</td></tr>
<tr><td>%(w_web)s</td><td>%(homepage)s</td></tr>
</table></main></body></html>""" % {
            "lang": lang, "icon": html.escape(icon),
            "name": html.escape(text(component, "name", lang)),
            "summary": html.escape(text(component, "summary", lang)),
            "install": words[9], "w_shots": words[0], "w_desc": words[1], "w_rel": words[2],
            "w_det": words[3], "w_lic": words[4], "w_age": words[5], "w_dev": words[7],
            "w_web": words[8],
            "shots": "".join('<figure><img src="file://%s"><figcaption>%s</figcaption></figure>'
                             % (html.escape(p), html.escape(c)) for p, c in shots),
            "description": markup(description, lang),
            "releases": "\n".join(releases),
            "license": html.escape(component.findtext("project_license") or ""),
            "age": words[6] if not rated else ", ".join(
                "%s: %s" % (a.get("id"), a.text) for a in rated),
            "developer": html.escape(text(component, "developer_name", lang)),
            "homepage": html.escape(component.findtext("url[@type='homepage']") or ""),
        }
        page_path = os.path.join(work, "page.html")
        with open(page_path, "w", encoding="utf-8") as f:
            f.write(page)
        subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu",
                        "--allow-file-access-from-files", "--hide-scrollbars",
                        "--window-size=1000,1500", "--screenshot=" + out, "file://" + page_path],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        print(out)
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
