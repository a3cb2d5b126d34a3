<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de_DE">
<context>
    <name>Batch</name>
    <message>
        <source>Die Tabelle zu %1 konnte nicht vollständig ausgegeben werden: %2.</source>
        <translation>The table of %1 could not be written completely: %2.</translation>
    </message>
    <message>
        <source>Die Bildgröße %1x%2 liegt nicht zwischen 1 und %3 Pixeln je Seite.</source>
        <translation>The image size %1x%2 is not between 1 and %3 pixels a side.</translation>
    </message>
    <message>
        <source>Für ein Bild von %1x%2 Pixeln reicht der Speicher nicht.</source>
        <translation>There is not enough memory for an image of %1x%2 pixels.</translation>
    </message>
    <message>
        <source>Das Bild %1 hat keine der Endungen .bmp, .png, .svg oder .pdf.</source>
        <translation>The image %1 has none of the extensions .bmp, .png, .svg and .pdf.</translation>
    </message>
    <message>
        <source>Das Arbeitsblatt %1 hat nicht die Endung .pdf.</source>
        <translation>The worksheet %1 does not end in .pdf.</translation>
    </message>
</context>
<context>
    <name>Classroom</name>
    <message>
        <source>Tasten:</source>
        <translation>Keys:</translation>
    </message>
    <message>
        <source>  Esc              neue Werte eingeben</source>
        <translation>  Esc              enter new values</translation>
    </message>
    <message>
        <source>  e                auf eine Taste warten: ein/aus (aus: ständig neu zeichnen)</source>
        <translation>  e                wait for a key: on/off (off: draw again and again)</translation>
    </message>
    <message>
        <source>  p                Pause; die nächste Taste setzt fort</source>
        <translation>  p                pause; the next key goes on</translation>
    </message>
    <message>
        <source>  s                Bildschirmfoto speichern (%1, dann weiter gezählt)</source>
        <translation>  s                save a screenshot (%1, then counted on)</translation>
    </message>
    <message>
        <source>  F1               diese Hilfe; jede Taste oder ein Mausklick schließt sie</source>
        <translation>  F1               this help; any key or a mouse click closes it</translation>
    </message>
    <message>
        <source>  Bild auf, ←      zurück zum Bahndiagramm</source>
        <translation>  Page Up, ←       back to the track diagram</translation>
    </message>
    <message>
        <source>  Strg+C           Programm beenden</source>
        <translation>  Ctrl+C           end the program</translation>
    </message>
    <message>
        <source>Der Mauszeiger auf einer Kurve zeigt Zeitpunkt und Werte dieses Punktes.</source>
        <translation>The mouse pointer on a curve shows the time and the values of that point.</translation>
    </message>
    <message>
        <source>Hilfe: Bahndiagramm</source>
        <translation>Help: track diagram</translation>
    </message>
    <message>
        <source>Die Bahn des Mondes am Himmel, alle 15 Minuten berechnet, in Rektaszension alpha</source>
        <translation>The Moon&apos;s track across the sky, computed every 15 minutes, in right ascension alpha</translation>
    </message>
    <message>
        <source>(Stunden, nach links wachsend) und Deklination delta (Grad). Blau: vom Erdmittelpunkt</source>
        <translation>(hours, growing to the left) and declination delta (degrees). Blue: seen from the centre</translation>
    </message>
    <message>
        <source>aus gesehen (geozentrisch); grau und rot: vom Beobachter aus (topozentrisch), grau bei</source>
        <translation>of the Earth (geocentric); grey and red: from the observer (topocentric), grey by day,</translation>
    </message>
    <message>
        <source>Tag, rot bei Nacht, gepunktet, solange der Mond unter dem Horizont steht. Die großen</source>
        <translation>red by night, dotted while the Moon is below the horizon. The large dots mark the full</translation>
    </message>
    <message>
        <source>Punkte markieren die vollen Stunden.</source>
        <translation>hours.</translation>
    </message>
    <message>
        <source>Hilfe: Parallaxendiagramm</source>
        <translation>Help: parallax diagram</translation>
    </message>
    <message>
        <source>Die topozentrische Bahn weniger ihrer mittleren Bewegung (der gleichförmigen Bewegung</source>
        <translation>The topocentric track less its mean motion (the uniform motion from the first point to</translation>
    </message>
    <message>
        <source>vom ersten zum letzten Punkt): übrig bleibt die Schleife, die die tägliche Parallaxe</source>
        <translation>the last): what remains is the loop that the daily parallax puts into the track, in</translation>
    </message>
    <message>
        <source>in die Bahn legt, in Grad (dalpha: Rektaszension, ddelta: Deklination). Durchgezogen:</source>
        <translation>degrees (dalpha: right ascension, ddelta: declination). Solid: Moon above the horizon;</translation>
    </message>
    <message>
        <source>Mond über dem Horizont; grau bei Tag, rot bei Nacht.</source>
        <translation>grey by day, red by night.</translation>
    </message>
    <message>
        <source>Mondbahn und tägliche Parallaxe</source>
        <translation>The Moon&apos;s track and the daily parallax</translation>
    </message>
    <message>
        <source>Der Mond, vom Erdmittelpunkt und von einem Beobachter aus gesehen</source>
        <translation>The Moon, seen from the centre of the Earth and from an observer</translation>
    </message>
    <message>
        <source>Nach den Eingaben zeichnet das Programm die Bahn des Mondes am Himmel in Rektaszension und</source>
        <translation>After the entries the program draws the Moon&apos;s track across the sky in right ascension and</translation>
    </message>
    <message>
        <source>Deklination: vom Erdmittelpunkt aus (geozentrisch) und von einem Beobachter auf 8° östlicher</source>
        <translation>declination: from the centre of the Earth (geocentric) and from an observer at 8° east</translation>
    </message>
    <message>
        <source>Länge aus (topozentrisch). Danach zeigt es die Schleife, die die tägliche Parallaxe in die</source>
        <translation>longitude (topocentric). Then it shows the loop that the daily parallax puts into the</translation>
    </message>
    <message>
        <source>Bahn legt.</source>
        <translation>track.</translation>
    </message>
    <message>
        <source>Gefragt werden die geographische Breite in Grad (Norden positiv), Tag, Monat und Jahr, die</source>
        <translation>It asks for the latitude in degrees (north positive), the day, month and year, the clock</translation>
    </message>
    <message>
        <source>Uhrzeit des Beginns in MEZ (h.min: 20.07 ist 20 Uhr 7) und die Anzahl der Stunden (1 bis 120).</source>
        <translation>time of the start in CET, UT + 1 h (h.min: 20.07 is 7 minutes past 20 h) and the number of hours (1 to 120).</translation>
    </message>
    <message>
        <source>Die Eingabetaste übernimmt den angezeigten Wert.</source>
        <translation>The Enter key takes the value shown.</translation>
    </message>
    <message>
        <source>In den Diagrammen: F1 Hilfe, Bild auf und Bild ab blättern, e Warten auf eine Taste ein/aus,</source>
        <translation>In the diagrams: F1 help, Page Up and Page Down turn the pages, e waiting for a key on/off,</translation>
    </message>
    <message>
        <source>p Pause, s Bildschirmfoto, Esc neue Werte, Strg+C beendet das Programm.</source>
        <translation>p pause, s screenshot, Esc new values, Ctrl+C ends the program.</translation>
    </message>
    <message>
        <source>geozentrisch</source>
        <translation>geocentric</translation>
    </message>
    <message>
        <source>topozentrisch</source>
        <translation>topocentric</translation>
    </message>
    <message>
        <source>Höhe des Mondes: </source>
        <translation>Moon&apos;s altitude: </translation>
    </message>
    <message>
        <source>Höhe der Sonne:  </source>
        <translation>Sun&apos;s altitude:  </translation>
    </message>
    <message>
        <source>8° östlicher</source>
        <translation>8° east</translation>
    </message>
    <message>
        <source>in MEZ</source>
        <translation>in CET, UT + 1 h</translation>
    </message>
    <message>
        <source>%1° westlicher</source>
        <translation>%1° west</translation>
    </message>
    <message>
        <source>%1° östlicher</source>
        <translation>%1° east</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>MEZ</source>
        <extracomment>The name of the default clock zone, UT + 1 h, in the readout.</extracomment>
        <translation>CET</translation>
    </message>
    <message>
        <source>%1, %2:%3 Uhr %4</source>
        <translation>%1, %2:%3 %4</translation>
    </message>
    <message>
        <source>  d                drucken: Arbeitsblatt als PDF speichern (%2, dann weiter)</source>
        <translation>  d                print: save a worksheet as PDF (%2, then counting on)</translation>
    </message>
    <message>
        <source>  Bild ab, →       weiter zum Schleifendiagramm (so auch jede andere Taste)</source>
        <translation>  Page Down, →     on to the loop diagram (so does any other key)</translation>
    </message>
    <message>
        <source>  Bild ab, →       weiter zum Parallaxendiagramm (jede andere Taste: neu zeichnen)</source>
        <translation>  Page Down, →     on to the parallax diagram (any other key: draw again)</translation>
    </message>
    <message>
        <source>  Bild auf, ←      zurück zum Schleifendiagramm</source>
        <translation>  Page Up, ←       back to the loop diagram</translation>
    </message>
    <message>
        <source>  jede andere Taste das Parallaxendiagramm neu zeichnen</source>
        <translation>  any other key    draw the parallax diagram again</translation>
    </message>
    <message>
        <source>Hilfe: Schleifendiagramm</source>
        <translation>Help: loop diagram</translation>
    </message>
    <message>
        <source>Über lange oder kurze Spannen enthält sie auch die gekrümmte Bahn des Mondes selbst;</source>
        <translation>Over long or short spans it also holds the Moon&apos;s own curved path;</translation>
    </message>
    <message>
        <source>die Parallaxe allein zeigt das Parallaxendiagramm (Bild ab).</source>
        <translation>the parallax alone is shown by the parallax diagram (Page Down).</translation>
    </message>
    <message>
        <source>Die Parallaxe selbst: für jeden Punkt der topozentrische Ort weniger dem geozentrischen,</source>
        <translation>The parallax itself: for every sample the topocentric place minus the geocentric one,</translation>
    </message>
    <message>
        <source>in Grad (dalpha cos delta: Rektaszension, ddelta: Deklination, beide Achsen im gleichen</source>
        <translation>in degrees (dalpha cos delta: right ascension, ddelta: declination, both axes on the same</translation>
    </message>
    <message>
        <source>Maßstab, ±1°). Der Beobachter sieht den Mond zum Horizont hin verschoben; mit der</source>
        <translation>scale, ±1°). The observer sees the Moon shifted towards the horizon; as the Earth</translation>
    </message>
    <message>
        <source>Drehung der Erde läuft der Ort täglich fast dieselbe Figur ab, wie lang die Spanne auch</source>
        <translation>turns, the place runs through nearly the same figure every day, however long the span</translation>
    </message>
    <message>
        <source>ist. Kästchen: Start; Pfeile: Richtung; Uhrzeit an jeder sechsten vollen Stunde.</source>
        <translation>is. Square: start; arrows: direction; clock time at every sixth full hour.</translation>
    </message>
    <message>
        <source>Entfernung: Verschiebung s und Zenitdistanz z&apos; des Mondes hängen über sin s = (rho/d)</source>
        <translation>Distance: the shift s and the Moon&apos;s zenith distance z&apos; are tied by sin s = (rho/d)</translation>
    </message>
    <message>
        <source>sin z&apos; zusammen (rho: Abstand des Beobachters vom Erdmittelpunkt). Für jeden Punkt mit</source>
        <translation>sin z&apos; (rho: the observer&apos;s distance from the Earth&apos;s centre). For every sample with</translation>
    </message>
    <message>
        <source>sin z&apos; &gt; 0,5 gibt sin pi = sin s / (rho sin z&apos;) die Horizontalparallaxe pi; der Median</source>
        <translation>sin z&apos; &gt; 0.5, sin pi = sin s / (rho sin z&apos;) gives the horizontal parallax pi; the median</translation>
    </message>
    <message>
        <source>steht oben, und d = R / sin pi (R: Äquatorradius der Erde, 6378,14 km) die Entfernung.</source>
        <translation>stands at the top, and d = R / sin pi (R: the Earth&apos;s equatorial radius, 6378.14 km) the distance.</translation>
    </message>
    <message>
        <source>Parallaxe (topozentrisch - geozentrisch):</source>
        <translation>Parallax (topocentric - geocentric):</translation>
    </message>
</context>
<context>
    <name>Diagrams</name>
    <message>
        <source>, geogr. Länge: </source>
        <translation>, longitude: </translation>
    </message>
    <message>
        <source>, Zeitzone: </source>
        <translation>, time zone: </translation>
    </message>
    <message>
        <source>das Diagramm wird nicht gezeichnet.</source>
        <translation>the diagram is not drawn.</translation>
    </message>
    <message>
        <source>(volle Stunden), Sonne </source>
        <translation>(full hours), Sun </translation>
    </message>
    <message>
        <source>über </source>
        <translation>above </translation>
    </message>
    <message>
        <source>bzw. </source>
        <translation>or </translation>
    </message>
    <message>
        <source>unter </source>
        <translation>below </translation>
    </message>
    <message>
        <source>dem Horizont </source>
        <translation>the horizon </translation>
    </message>
    <message>
        <source> delta_alpha=</source>
        <translation> delta_alpha=</translation>
    </message>
    <message>
        <source> delta_delta=</source>
        <translation> delta_delta=</translation>
    </message>
    <message>
        <source>alpha in h</source>
        <translation>alpha in h</translation>
    </message>
    <message>
        <source>delta in Grad</source>
        <translation>delta in deg</translation>
    </message>
    <message>
        <source> geozentrisch</source>
        <translation> geocentric</translation>
    </message>
    <message>
        <source>topozentrisch (               Mond unter Horizont)</source>
        <translation>topocentric   (               Moon below horizon)</translation>
    </message>
    <message>
        <source>geogr. Breite: %1°</source>
        <translation>latitude: %1°</translation>
    </message>
    <message>
        <source>dalpha in Grad</source>
        <translation>dalpha in deg</translation>
    </message>
    <message>
        <source>ddelta in Grad</source>
        <translation>ddelta in deg</translation>
    </message>
    <message>
        <source> Parallaxe in Rekt. =</source>
        <translation> Parallax in R.A. =</translation>
    </message>
    <message>
        <source> Parallaxe in Dekl. =</source>
        <translation> Parallax in Decl. =</translation>
    </message>
    <message>
        <source> Sonne </source>
        <translation> Sun </translation>
    </message>
    <message>
        <source> durchgezogen: Mond über, sonst unter dem Horizont</source>
        <translation> solid: Moon above, otherwise below the horizon</translation>
    </message>
    <message>
        <source>Mondbewegung ab %1, Uhr, in %2 Stunden, geogr. Breite: %3°</source>
        <translation>Moon motion from %1, for %2 hours, latitude: %3°</translation>
    </message>
    <message>
        <source>Mondbewegung ab %1, Uhr, in %2 Stunde, geogr. Breite: %3°</source>
        <translation>Moon motion from %1, for %2 hour, latitude: %3°</translation>
    </message>
    <message>
        <source>beobachtete Mondbewegung - mittlere Mondbewegung ab %1 Uhr, in %2 Stunden</source>
        <translation>observed Moon motion - mean Moon motion from %1, for %2 hours</translation>
    </message>
    <message>
        <source>beobachtete Mondbewegung - mittlere Mondbewegung ab %1 Uhr, in %2 Stunde</source>
        <translation>observed Moon motion - mean Moon motion from %1, for %2 hour</translation>
    </message>
    <message>
        <source>Osten</source>
        <translation>East</translation>
    </message>
</context>
<context>
    <name>Eingabe</name>
    <message>
        <source>Abbruch</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Abbruch des Programmes</source>
        <translation>Ends the program</translation>
    </message>
    <message>
        <source>Bitte eine Zahl eingeben.</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>Bitte eine ganze Zahl eingeben.</source>
        <translation>Please enter a whole number.</translation>
    </message>
</context>
<context>
    <name>KernGraf</name>
    <message>
        <source>Der Arbeitsspeicher reicht für diesen Programmschritt nicht aus.</source>
        <translation>There is not enough memory for this step of the program.</translation>
    </message>
    <message>
        <source>Ein unerwarteter Fehler hat diesen Programmschritt beendet: %1.</source>
        <translation>An unexpected error ended this step of the program: %1.</translation>
    </message>
    <message>
        <source>Ein unbekannter Fehler hat diesen Programmschritt beendet.</source>
        <translation>An unknown error ended this step of the program.</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Zeigt die Bahn des Mondes am Himmel, vom Erdmittelpunkt und von einem Beobachter aus gesehen, und die Schleife der täglichen Parallaxe.</source>
        <translation>Shows the Moon&apos;s track across the sky, seen from the centre of the Earth and from an observer, and the loop of the daily parallax.</translation>
    </message>
    <message>
        <source>Gibt die Werte des Laufs der Parameterdatei als Tabelle aus.</source>
        <translation>Prints the numbers of the parameter file&apos;s run as a table.</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Bildgröße in Pixeln (Standard 1920x1080).</source>
        <translation>Image size in pixels (default 1920x1080).</translation>
    </message>
    <message>
        <source>BxH</source>
        <translation>WxH</translation>
    </message>
    <message>
        <source>Geographische Länge des Beobachters in Grad, Ost positiv, -180 bis 180 (Standard 8).</source>
        <translation>The observer&apos;s longitude in degrees, east positive, -180 to 180 (default 8).</translation>
    </message>
    <message>
        <source>GRAD</source>
        <translation>DEG</translation>
    </message>
    <message>
        <source>Zeitzone der Uhrzeiten: ein Name wie Europe/Berlin oder America/New_York (mit Sommerzeit) oder ein fester Abstand von UT wie UTC+1 oder UTC-03:30 (Standard MEZ, UT + 1 Stunde).</source>
        <translation>Time zone of the clock times: a name such as Europe/Berlin or America/New_York (with summer time) or a fixed offset from UT such as UTC+1 or UTC-03:30 (default CET, UT + 1 h).</translation>
    </message>
    <message>
        <source>ZONE</source>
        <translation>ZONE</translation>
    </message>
    <message>
        <source>Sprache der Texte: de oder en (Standard: nach der Spracheinstellung, Deutsch ohne eine).</source>
        <translation>Language of the texts: de or en (default: by the language settings, German without any).</translation>
    </message>
    <message>
        <source>parameterdatei</source>
        <translation>parameterfile</translation>
    </message>
    <message>
        <source>Sechs Werte, einer je Zeile: Breite in Grad, Tag, Monat, Jahr, Uhrzeit (MEZ, h.min), Anzahl der Stunden.</source>
        <translation>Six values, one a line: latitude in degrees, day, month, year, clock time (CET, h.min), number of hours.</translation>
    </message>
    <message>
        <source>[parameterdatei]</source>
        <translation>[parameterfile]</translation>
    </message>
    <message>
        <source>--language erwartet de oder en, nicht &quot;</source>
        <translation>--language expects de or en, not &quot;</translation>
    </message>
    <message>
        <source>--longitude erwartet eine Länge in Grad von -180 bis 180 (Ost positiv, Dezimalpunkt), nicht &quot;</source>
        <translation>--longitude expects a longitude in degrees from -180 to 180 (east positive, decimal point), not &quot;</translation>
    </message>
    <message>
        <source>--zone: </source>
        <translation>--zone: </translation>
    </message>
    <message>
        <source>--table und die Bildausgabe schließen sich aus</source>
        <translation>--table and the image output exclude each other</translation>
    </message>
    <message>
        <source>leerer Name einer Bilddatei</source>
        <translation>empty name of an image file</translation>
    </message>
    <message>
        <source>genau eine Parameterdatei erwartet</source>
        <translation>exactly one parameter file expected</translation>
    </message>
    <message>
        <source>--size erwartet BxH mit 1 bis 16384 Pixeln je Seite und höchstens 8192x8192 Pixeln, nicht &quot;</source>
        <translation>--size expects WxH with 1 to 16384 pixels a side and at most 8192x8192 pixels, not &quot;</translation>
    </message>
    <message>
        <source>moonparallax: %1 (--help zeigt die Aufrufformen)</source>
        <translation>moonparallax: %1 (--help shows the forms of the command)</translation>
    </message>
    <message>
        <source>Schreibt das Bahndiagramm als Bild (BMP, PNG, SVG oder PDF nach der Endung).</source>
        <translation>Writes the track diagram as an image (BMP, PNG, SVG or PDF by the extension).</translation>
    </message>
    <message>
        <source>Schreibt das Parallaxendiagramm als Bild (BMP, PNG, SVG oder PDF nach der Endung).</source>
        <translation>Writes the parallax diagram as an image (BMP, PNG, SVG or PDF by the extension).</translation>
    </message>
    <message>
        <source>Schreibt das Arbeitsblatt des Laufs als PDF: Bahndiagramm, Schleifendiagramm und die stündliche Tabelle (ohne Parameterdatei der Lauf, den das Programm vorschlägt).</source>
        <translation>Writes the run&apos;s worksheet as PDF: track diagram, loop diagram and the hourly table (without a parameter file the run the program proposes).</translation>
    </message>
    <message>
        <source>Papierformat der Arbeitsblätter (auch der Taste d) und der SVG- und PDF-Bilder, quer: a4 oder letter (Standard a4).</source>
        <translation>Paper of the worksheets (also of the key d) and of the SVG and PDF images, landscape: a4 or letter (default a4).</translation>
    </message>
    <message>
        <source>--worksheet schließt --table und die Bildausgabe aus</source>
        <translation>--worksheet excludes --table and the image output</translation>
    </message>
    <message>
        <source>höchstens eine Parameterdatei erwartet</source>
        <translation>at most one parameter file expected</translation>
    </message>
    <message>
        <source>--paper erwartet a4 oder letter, nicht &quot;</source>
        <translation>--paper expects a4 or letter, not &quot;</translation>
    </message>
    <message>
        <source>Schreibt das Schleifendiagramm als Bild (BMP, PNG, SVG oder PDF nach der Endung).</source>
        <translation>Writes the loop diagram as an image (BMP, PNG, SVG or PDF by the extension).</translation>
    </message>
    <message>
        <source>Zeichnet die Diagramme für einen Projektor: Linien und Punkte doppelt so dick, die Tagfarbe dunkler, die Texte 1,5-mal so groß.</source>
        <translation>Draws the diagrams for a projector: lines and dots twice as thick, the daytime colour darker, the texts 1.5 times as large.</translation>
    </message>
    <message>
        <source>--size gilt nur mit --track-image, --residual-image oder --parallax-image</source>
        <translation>--size applies only with --track-image, --residual-image or --parallax-image</translation>
    </message>
    <message>
        <source>moonparallax: kein Bildschirm (weder DISPLAY noch WAYLAND_DISPLAY gesetzt); ohne Bildschirm gehen --table, --track-image, --residual-image, --parallax-image und --worksheet</source>
        <translation>moonparallax: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); without a display, --table, --track-image, --residual-image, --parallax-image and --worksheet work</translation>
    </message>
</context>
<context>
    <name>ParallaxDiagram</name>
    <message>
        <source>Parallaxe: topozentrische minus geozentrische Position ab %1.%2.%3, %4 Uhr, in %5 Stunden</source>
        <translation>Parallax: topocentric minus geocentric place from %1.%2.%3, %4, for %5 hours</translation>
    </message>
    <message>
        <source> Entfernung d = R / sin pi = %1 Erdradien = %2 km</source>
        <translation> distance d = R / sin pi = %1 Earth radii = %2 km</translation>
    </message>
    <message>
        <source>dalpha cos delta in Grad</source>
        <translation>dalpha cos delta in degrees</translation>
    </message>
    <message>
        <source>Start </source>
        <translation>start </translation>
    </message>
    <message>
        <source> Horizontalparallaxe: kein Punkt mit dem Mond über dem Horizont</source>
        <translation> horizontal parallax: no sample with the Moon above the horizon</translation>
    </message>
    <message>
        <source> Horizontalparallaxe pi = %1%2 = %3%4 (Median aus %5 Punkten über dem Horizont)</source>
        <translation> horizontal parallax pi = %1%2 = %3%4 (median of %5 samples above the horizon)</translation>
    </message>
    <message>
        <source> rho = %1 Erdradien (Abstand des Beobachters vom Erdmittelpunkt); Punkt des Medians: %2 Uhr, s = %3%4, z&apos; = %5%6 (Zenitdistanz vom Erdmittelpunkt aus)</source>
        <translation> rho = %1 Earth radii (the observer&apos;s distance from the Earth&apos;s centre); sample of the median: %2, s = %3%4, z&apos; = %5%6 (zenith distance from the Earth&apos;s centre)</translation>
    </message>
    <message>
        <source> %1-fach vergrößert: ein Ausschnitt von %2%3 um die kleine Figur, die Achsen am Rand</source>
        <translation> enlarged %1 times: a window of %2%3 about the small figure, the axes at its edges</translation>
    </message>
</context>
<context>
    <name>Parameter</name>
    <message>
        <source> Uhrzeit (Mez in h.min): </source>
        <translation> Clock time (CET in h.min): </translation>
    </message>
    <message>
        <source> Uhrzeit in %1 (h.min): </source>
        <translation> Clock time in %1 (h.min): </translation>
    </message>
    <message>
        <source> geogr. Breite in Grad: </source>
        <translation> Latitude in degrees: </translation>
    </message>
    <message>
        <source>   Tag: </source>
        <translation>   Day: </translation>
    </message>
    <message>
        <source> Monat: </source>
        <translation> Month: </translation>
    </message>
    <message>
        <source>  Jahr: </source>
        <translation>  Year: </translation>
    </message>
    <message>
        <source> Anzahl der Stunden (&lt;=120!): </source>
        <translation> Number of hours (&lt;=120!): </translation>
    </message>
    <message>
        <source>geographische Breite</source>
        <translation>latitude</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>day</translation>
    </message>
    <message>
        <source>Monat</source>
        <translation>month</translation>
    </message>
    <message>
        <source>Jahr</source>
        <translation>year</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>clock time</translation>
    </message>
    <message>
        <source>Anzahl der Stunden</source>
        <translation>number of hours</translation>
    </message>
    <message>
        <source>Parameterdatei &quot;</source>
        <translation>Parameter file &quot;</translation>
    </message>
    <message>
        <source>, Zeile </source>
        <translation>, line </translation>
    </message>
    <message>
        <source> (geographische Länge): </source>
        <translation> (longitude): </translation>
    </message>
    <message>
        <source> (Zeitzone): </source>
        <translation> (time zone): </translation>
    </message>
    <message>
        <source>der Wert fehlt.</source>
        <translation>the value is missing.</translation>
    </message>
    <message>
        <source> ist keine Zahl von -180 bis 180 Grad (Ost positiv, Dezimalpunkt verwenden).</source>
        <translation> is no number from -180 to 180 degrees (east positive, use a decimal point).</translation>
    </message>
    <message>
        <source> ist keine Zahl (Dezimalpunkt verwenden).</source>
        <translation> is no number (use a decimal point).</translation>
    </message>
    <message>
        <source> ist keine ganze Zahl.</source>
        <translation> is no whole number.</translation>
    </message>
    <message>
        <source> liegt nicht im erlaubten Bereich </source>
        <translation> lies outside the allowed range </translation>
    </message>
    <message>
        <source>-90 bis 90 Grad</source>
        <translation>-90 to 90 degrees</translation>
    </message>
    <message>
        <source> wurde nicht gefunden.</source>
        <translation> was not found.</translation>
    </message>
    <message>
        <source> ist ein Verzeichnis, keine Datei.</source>
        <translation> is a directory, not a file.</translation>
    </message>
    <message>
        <source> ist keine gewöhnliche Datei.</source>
        <translation> is not a regular file.</translation>
    </message>
    <message>
        <source> kann nicht gelesen werden: </source>
        <translation> cannot be read: </translation>
    </message>
    <message>
        <source> ist mit mehr als </source>
        <translation> is, with more than </translation>
    </message>
    <message>
        <source> KiB zu groß für eine Parameterdatei.</source>
        <translation> KiB, too large for a parameter file.</translation>
    </message>
    <message>
        <source>Parameterdatei &quot;%1&quot; wurde nicht gefunden; die Werte werden abgefragt.</source>
        <translation>Parameter file &quot;%1&quot; was not found; the values are asked for.</translation>
    </message>
    <message>
        <source>Parameterdatei &quot;%1&quot; wurde weder neben dem Programm (%2) noch im aktuellen Verzeichnis (%3) gefunden; die Werte werden abgefragt.</source>
        <translation>Parameter file &quot;%1&quot; was found neither beside the program (%2) nor in the current directory (%3); the values are asked for.</translation>
    </message>
    <message>
        <source>23. Februar 2015</source>
        <translation>23 February 2015</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Februar</source>
        <translation>February</translation>
    </message>
    <message>
        <source>März</source>
        <translation>March</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Juni</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Juli</source>
        <translation>July</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Oktober</source>
        <translation>October</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>December</translation>
    </message>
    <message>
        <source>1 bis %1</source>
        <translation>1 to %1</translation>
    </message>
    <message>
        <source>0.00 bis 23.59 Uhr (Minuten 0 bis 59)</source>
        <translation>0.00 to 23.59 (minutes 0 to 59)</translation>
    </message>
    <message>
        <source>%1 bis %2 Stunden</source>
        <translation>%1 to %2 hours</translation>
    </message>
    <message>
        <source>Erlaubt sind %1.</source>
        <translation>Allowed values: %1.</translation>
    </message>
    <message>
        <source>Den %1 gibt es nicht: der %2 %3 hat %4 Tage.</source>
        <translation>%1 does not exist: %2 %3 has %4 days.</translation>
    </message>
    <message>
        <source>Den %1 gibt es nicht: auf den 4. folgte mit der Kalenderreform der 15. Oktober 1582.</source>
        <translation>%1 does not exist: with the calendar reform, 15 October 1582 followed the 4th.</translation>
    </message>
    <message>
        <source>Datum und Uhrzeit liegen außerhalb des Bereichs, den der Kalender rechnet (ab dem Jahr -4712).</source>
        <translation>The date and time lie outside the range the calendar computes (from the year -4712 on).</translation>
    </message>
    <message>
        <source> (Projektor): </source>
        <translation> (projector): </translation>
    </message>
    <message>
        <source> ist weder ja noch nein (yes oder no).</source>
        <translation> is neither yes nor no (ja or nein).</translation>
    </message>
    <message>
        <source> endet nach 1 Wert; es fehlt Wert 2 (%1).</source>
        <translation> ends after 1 value; value 2 (%1) is missing.</translation>
    </message>
    <message>
        <source> endet nach %1 Werten; es fehlt Wert %2 (%3).</source>
        <translation> ends after %1 values; value %2 (%3) is missing.</translation>
    </message>
    <message>
        <source>T.M.J</source>
        <extracomment>The date pattern of the language: T, M, J the day, month and year as typed or read (German keeps them so, &quot;5. 3.2015&quot;); d, y the day and year as numbers, MMM the month&apos;s English abbreviation (&quot;5 Mar 2015&quot;); anything else as it is.</extracomment>
        <translation>d MMM y</translation>
    </message>
    <message>
        <source>T.M.J, Z</source>
        <extracomment>The start of a run in the diagram titles: the date pattern (see &quot;T.M.J&quot;) and Z the clock time as typed or read, z the clock time without blanks around it.</extracomment>
        <translation>d MMM y, z</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Gespeichert: %1</source>
        <translation>Saved: %1</translation>
    </message>
</context>
<context>
    <name>TextGraf</name>
    <message>
        <source>Die Datei konnte nicht gelesen werden: %1 (%2)</source>
        <translation>The file could not be read: %1 (%2)</translation>
    </message>
    <message>
        <source>ist ein Verzeichnis</source>
        <translation>is a directory</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht geladen werden: %1 (%2)</source>
        <translation>The picture could not be loaded: %1 (%2)</translation>
    </message>
    <message>
        <source>(Version: %1)</source>
        <translation>(Version: %1)</translation>
    </message>
</context>
<context>
    <name>Tracks</name>
    <message>
        <source>Die Zeitspanne von %1 Stunden liegt außerhalb von %2 bis %3 Stunden; %4</source>
        <translation>The span of %1 hours lies outside %2 to %3 hours; %4</translation>
    </message>
    <message>
        <source>die Bahn wird nicht berechnet.</source>
        <translation>the track is not computed.</translation>
    </message>
    <message>
        <source> min. Winkelgeschw:</source>
        <translation> min. ang. speed:</translation>
    </message>
    <message>
        <source> max. Winkelgeschw:</source>
        <translation> max. ang. speed:</translation>
    </message>
</context>
<context>
    <name>Uhr</name>
    <message>
        <source>Das Bild konnte nicht gespeichert werden: %1 (%2)</source>
        <translation>The image could not be saved: %1 (%2)</translation>
    </message>
    <message>
        <source>Die Vektorausgabe %1 lässt sich nicht beginnen.</source>
        <translation>The vector output %1 cannot be started.</translation>
    </message>
    <message>
        <source>keine Vektorausgabe begonnen</source>
        <translation>no vector output begun</translation>
    </message>
    <message>
        <source>das Bild lässt sich nicht als %1 kodieren</source>
        <translation>the image cannot be encoded as %1</translation>
    </message>
    <message>
        <source>ungültiger Bildausschnitt</source>
        <translation>invalid part of the screen</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>das Arbeitsblatt wird nicht geschrieben.</source>
        <translation>the worksheet is not written.</translation>
    </message>
    <message>
        <source>Seite %1 von %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Stündliche Werte: Rektaszension alpha und Deklination delta vom Erdmittelpunkt (geo) und vom Beobachter (topo),</source>
        <translation>Hourly values: right ascension alpha and declination delta from the Earth&apos;s centre (geo) and from the observer (topo),</translation>
    </message>
    <message>
        <source>Höhe von Mond und Sonne über dem Horizont, dalpha und ddelta wie im Schleifendiagramm gezeichnet.</source>
        <translation>altitude of Moon and Sun above the horizon, dalpha and ddelta as drawn in the loop diagram.</translation>
    </message>
    <message>
        <source>geogr. Breite %1°</source>
        <translation>latitude %1°</translation>
    </message>
    <message>
        <source>, geogr. Länge %1°</source>
        <translation>, longitude %1°</translation>
    </message>
    <message>
        <source>Mondbahn und tägliche Parallaxe: %1, ab %2.%3.%4, %5 Uhr %6, %7 Stunden</source>
        <translation>The Moon&apos;s track and the daily parallax: %1, from %2.%3.%4, %5 %6, %7 hours</translation>
    </message>
    <message>
        <source>Die Residuen gehören nicht zu diesem Lauf von %1 Stunden.</source>
        <translation>The residuals do not belong to this run of %1 hours.</translation>
    </message>
    <message>
        <source>Für die Seiten von %1 reicht der Speicher nicht.</source>
        <translation>There is not enough memory for the pages of %1.</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>alpha geo</source>
        <translation>alpha geo</translation>
    </message>
    <message>
        <source>delta geo</source>
        <translation>delta geo</translation>
    </message>
    <message>
        <source>alpha topo</source>
        <translation>alpha topo</translation>
    </message>
    <message>
        <source>delta topo</source>
        <translation>delta topo</translation>
    </message>
    <message>
        <source>Höhe Mond</source>
        <translation>Moon alt.</translation>
    </message>
    <message>
        <source>Höhe Sonne</source>
        <translation>Sun alt.</translation>
    </message>
    <message>
        <source>dalpha</source>
        <translation>dalpha</translation>
    </message>
    <message>
        <source>ddelta</source>
        <translation>ddelta</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>z&apos;</source>
        <translation>z&apos;</translation>
    </message>
    <message>
        <source>s: Winkel zwischen topozentrischem und geozentrischem Ort, z&apos;: Zenitdistanz des Mondes vom Erdmittelpunkt aus; rho = %1 Erdradien; sin pi = sin s / (rho sin z&apos;), d = R / sin pi, R = 6378.14 km.</source>
        <translation>s: angle between the topocentric and the geocentric place, z&apos;: the Moon&apos;s zenith distance from the Earth&apos;s centre; rho = %1 Earth radii; sin pi = sin s / (rho sin z&apos;), d = R / sin pi, R = 6378.14 km.</translation>
    </message>
    <message>
        <source>Aufgaben</source>
        <translation>Exercises</translation>
    </message>
    <message>
        <source>1. Der Mond steht etwa 60 Erdradien entfernt. Warum sieht ein Beobachter auf der Erdoberfläche ihn an einem anderen Ort als vom Erdmittelpunkt aus? In welche Richtung ist er verschoben (Parallaxendiagramm)?</source>
        <translation>1. The Moon is about 60 Earth radii away. Why does an observer on the Earth&apos;s surface see it in another place than from the Earth&apos;s centre? In which direction is it shifted (parallax diagram)?</translation>
    </message>
    <message>
        <source>2. Lies in der Tabelle die Zeile von %1 ab: s und z&apos;. Berechne die Horizontalparallaxe aus sin pi = sin s / (rho sin z&apos;) mit rho aus dem Kopf der Tabelle.</source>
        <translation>2. Read s and z&apos; from the table&apos;s row of %1. Compute the horizontal parallax from sin pi = sin s / (rho sin z&apos;) with rho from the head of the table.</translation>
    </message>
    <message>
        <source>3. Berechne daraus die Entfernung des Mondes d = R / sin pi in Erdradien und in km (R = 6378.14 km).</source>
        <translation>3. From it, compute the Moon&apos;s distance d = R / sin pi in Earth radii and in km (R = 6378.14 km).</translation>
    </message>
    <message>
        <source>4. Warum ist s am größten, wenn der Mond nahe am Horizont steht, und fast null, wenn er hoch steht?</source>
        <translation>4. Why is s largest when the Moon stands near the horizon, and nearly zero when it stands high?</translation>
    </message>
    <message>
        <source>5. Wie lange braucht die Parallaxenschleife für einen Umlauf, und warum?</source>
        <translation>5. How long does the parallax loop take for one round, and why?</translation>
    </message>
    <message>
        <source>Lösungen (für die Lehrkraft)</source>
        <translation>Answers (for the teacher)</translation>
    </message>
    <message>
        <source>1. Der Beobachter steht bis zu einen Erdradius neben dem Erdmittelpunkt; aus 60 Erdradien gesehen ist das bis zu 1°. Der Mond erscheint zum Horizont hin verschoben, auf der Nordhalbkugel also nach Süden, auf der Südhalbkugel nach Norden.</source>
        <translation>1. The observer stands up to one Earth radius beside the Earth&apos;s centre; seen from 60 Earth radii that is up to 1°. The Moon appears shifted towards the horizon: in the northern hemisphere to the south, in the southern hemisphere to the north.</translation>
    </message>
    <message>
        <source>2. %1: s = %2°, z&apos; = %3°, rho = %4: sin pi = %5, pi = %6° = %7&apos;.</source>
        <translation>2. %1: s = %2°, z&apos; = %3°, rho = %4: sin pi = %5, pi = %6° = %7&apos;.</translation>
    </message>
    <message>
        <source>3. d = 1 / sin pi = %1 Erdradien = %2 km.</source>
        <translation>3. d = 1 / sin pi = %1 Earth radii = %2 km.</translation>
    </message>
    <message>
        <source>Der Median aus %1 Punkten über dem Horizont (Parallaxendiagramm): pi = %2°, d = %3 km.</source>
        <translation>The median of %1 samples above the horizon (parallax diagram): pi = %2°, d = %3 km.</translation>
    </message>
    <message>
        <source>4. Die Verschiebung ist rho sin z&apos; / d: null im Zenit (z&apos; = 0), am größten am Horizont (z&apos; = 90°).</source>
        <translation>4. The shift is rho sin z&apos; / d: zero at the zenith (z&apos; = 0), largest at the horizon (z&apos; = 90°).</translation>
    </message>
    <message>
        <source>5. Einen Tag (genauer etwa 24 h 50 min, einen Mondtag): die Erde dreht den Beobachter einmal um ihre Achse, während der Mond weiterzieht.</source>
        <translation>5. A day (more exactly about 24 h 50 min, a lunar day): the Earth turns the observer once about its axis while the Moon moves on.</translation>
    </message>
</context>
<context>
    <name>Zeitzone</name>
    <message>
        <source>Die Zeitzone &quot;%1&quot; liegt mehr als 14 Stunden von UT entfernt oder hat mehr als 59 Minuten.</source>
        <translation>The time zone &quot;%1&quot; lies more than 14 hours from UT or has more than 59 minutes.</translation>
    </message>
    <message>
        <source>Die Zeitzone &quot;%1&quot; ist unbekannt; erwartet wird ein Name wie Europe/Berlin oder America/New_York oder ein fester Abstand von UT wie UTC+1 oder UTC-03:30.</source>
        <translation>The time zone &quot;%1&quot; is unknown; expected is a name such as Europe/Berlin or America/New_York or a fixed offset from UT such as UTC+1 or UTC-03:30.</translation>
    </message>
</context>
</TS>
