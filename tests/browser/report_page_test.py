#!/usr/bin/env python3
"""The HTML report in headless Chromium: a page of a real run against EdgeSim and one of many drafts.

    report_page_test.py FIXTURE_PROGRAM WORK_FOLDER

The fixture program writes the pages; screenshots go to WORK_FOLDER/screenshots. Ends 0 when every check
holds, 1 with the failed checks listed otherwise.
"""
import json
import subprocess
import sys
import time
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1400,1000",
                     "--allow-file-access-from-files"):
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def rows_of(page):
    rows = []
    for line in page.read_text(encoding="utf-8").splitlines():
        if line.startswith("ROWS.push("):
            rows.append(json.loads(line[len("ROWS.push("):-2]))
    return rows


def show_all(driver):
    """Scrolls until every row of the filter is made."""
    for _ in range(200):
        made = driver.execute_script("return view.made")
        if made >= driver.execute_script("return view.shown.length"):
            return
        driver.execute_script("document.getElementById('more').scrollIntoView()")
        time.sleep(0.05)


def console_errors(driver):
    return [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def pictures_loaded(driver):
    return driver.execute_script(
        "return [...document.images].every(i => i.complete && i.naturalWidth > 0)")


def only_status(driver, wanted):
    for box in driver.find_elements(By.CSS_SELECTOR, "#counts input[type=checkbox]"):
        if box.is_selected() != (box.get_attribute("id") == "status-" + wanted):
            box.click()


def run_page(driver, page, screenshots, name):
    rows = rows_of(page)
    driver.get(page.as_uri())
    show_all(driver)
    shown = driver.find_elements(By.CSS_SELECTOR, "tr.draft")
    check(len(shown) == len(rows), f"{name}: a row for each of the {len(rows)} drafts")
    # Every draft opened to its sheets, every picture scrolled into view so that it loads.
    for row in shown:
        driver.execute_script("arguments[0].scrollIntoView(); arguments[0].click()", row)
    for image in driver.find_elements(By.TAG_NAME, "img"):
        driver.execute_script("arguments[0].scrollIntoView()", image)
    deadline = time.time() + 10
    while time.time() < deadline and not pictures_loaded(driver):
        time.sleep(0.1)
    images = driver.find_elements(By.TAG_NAME, "img")
    check(len(images) > 0 and pictures_loaded(driver), f"{name}: all {len(images)} pictures load")
    driver.execute_script("window.scrollTo(0, 0)")
    driver.save_screenshot(str(screenshots / f"{name}.png"))

    # A replaced sheet shows two different pictures, a sheet left alone one picture twice.
    replaced = unmatched = 0
    for row in rows:
        for sheet, pictures in zip(row["sh"], row["pi"]):
            before, after = pictures["b"]["name"], pictures["f"]["name"]
            folder = page.parent / driver.execute_script("return SUMMARY.pictures")
            if sheet["a"] == "replaced":
                replaced += 1
                check((folder / before).read_bytes() != (folder / after).read_bytes(),
                      f"{name}: {row['p']} {sheet['n']}: before and after differ")
            elif sheet["a"] in ("unmatched", "kept"):
                unmatched += 1
                check(before == after, f"{name}: {row['p']} {sheet['n']}: one picture before and after")
    check(replaced > 0 and unmatched > 0, f"{name}: replaced ({replaced}) and unmatched ({unmatched}) sheets")

    for status in sorted({row["s"] for row in rows}):
        only_status(driver, status)
        show_all(driver)
        statuses = [r.get_attribute("data-status") for r in driver.find_elements(By.CSS_SELECTOR, "tr.draft")]
        expected = sum(1 for row in rows if row["s"] == status)
        check(statuses == [status] * expected, f"{name}: the filter {status} shows its {expected} drafts")
    for box in driver.find_elements(By.CSS_SELECTOR, "#counts input[type=checkbox]"):
        if not box.is_selected():
            box.click()
    target = rows[-1]["p"]
    part = target.split("/")[-1][2:7]
    driver.find_element(By.ID, "search").send_keys(part)
    found = [r.find_elements(By.TAG_NAME, "td")[1].text for r in driver.find_elements(By.CSS_SELECTOR, "tr.draft")]
    check(target in found, f"{name}: the search '{part}' finds {target}")
    driver.find_element(By.ID, "search").clear()
    errors = console_errors(driver)
    check(not errors, f"{name}: no console errors {errors}")


def many_page(driver, page, screenshots):
    started = time.time()
    driver.get(page.as_uri())
    driver.find_element(By.CSS_SELECTOR, "tr.draft")
    loaded = time.time() - started
    only_status(driver, "failed")
    box = driver.find_element(By.ID, "search")
    box.send_keys("Zeichnung-99")
    first = driver.find_elements(By.CSS_SELECTOR, "tr.draft")
    interactive = time.time() - started
    check(loaded < 2.0, f"many: 10 000 drafts shown in {loaded:.2f} s")
    check(interactive < 2.0, f"many: filtered and searched within {interactive:.2f} s of opening")
    check(len(first) > 0 and all(r.get_attribute("data-status") == "failed" for r in first),
          f"many: {len(first)} failed drafts found by the search")
    driver.execute_script("arguments[0].click()", first[0])
    driver.save_screenshot(str(screenshots / "many.png"))
    errors = console_errors(driver)
    check(not errors, f"many: no console errors {errors}")


def main():
    fixture, work = sys.argv[1], Path(sys.argv[2]).absolute()
    subprocess.run([fixture, str(work)], check=True)
    screenshots = work / "screenshots"
    screenshots.mkdir(exist_ok=True)
    driver = browser()
    try:
        run_page(driver, work / "run.html", screenshots, "run")
        run_page(driver, work / "plan.html", screenshots, "plan")
        many_page(driver, work / "many.html", screenshots)
    finally:
        driver.quit()
    print(f"{len(failures)} failed" if failures else "all checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
