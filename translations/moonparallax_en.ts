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
    <message>
        <source>Messung der Mondentfernung: %1</source>
        <translation>Measuring the Moon&apos;s distance: %1</translation>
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
        <source>Gefragt werden die geographische Breite in Grad (Norden positiv), Tag, Monat und Jahr, die</source>
        <translation>It asks for the latitude in degrees (north positive), the day, month and year, the clock</translation>
    </message>
    <message>
        <source>Uhrzeit des Beginns in MEZ (h.min: 20.07 ist 20 Uhr 7) und die Anzahl der Stunden (1 bis 120).</source>
        <translation>time of the start in CET, UT + 1 h (h.min: 20.07 is 7 minutes past 20 h) and the number of hours (1 to 120).</translation>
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
    <message>
        <source>  o                Ort: Länge und Zeitzone wählen (bleibt für spätere Starts)</source>
        <translation>  o                site: choose longitude and time zone (kept for later starts)</translation>
    </message>
    <message>
        <source>  Bild auf, ←      zeichnet das Bahndiagramm neu (es ist das erste)</source>
        <translation>  Page Up, ←       draws the track diagram again (it is the first)</translation>
    </message>
    <message>
        <source>Die Parallaxe selbst: für jeden Punkt der topozentrische minus der geozentrische Ort,</source>
        <translation>The parallax itself: for every sample the topocentric place minus the geocentric one,</translation>
    </message>
    <message>
        <source>Bahn legt, und die Parallaxe selbst mit der Entfernung des Mondes.</source>
        <translation>track, and the parallax itself with the Moon&apos;s distance.</translation>
    </message>
    <message>
        <source>Die Eingabetaste übernimmt den angezeigten Wert, o wählt den Ort.</source>
        <translation>The Enter key takes the value shown, o chooses the site.</translation>
    </message>
    <message>
        <source>In den Diagrammen: F1 Hilfe, Bild auf/ab blättern, e Warten ein/aus, p Pause,</source>
        <translation>In the diagrams: F1 help, Page Up/Down turn the pages, e waiting on/off, p pause,</translation>
    </message>
    <message>
        <source>s Bildschirmfoto, d Arbeitsblatt, o Ort, Esc neue Werte, Strg+C beendet das Programm.</source>
        <translation>s screenshot, d worksheet, o site, Esc new values, Ctrl+C ends the program.</translation>
    </message>
    <message>
        <source>  Bild ab, →       weiter zum Bahndiagramm</source>
        <translation>  Page Down, →     on to the track diagram</translation>
    </message>
    <message>
        <source>  jede andere Taste das Messdiagramm neu zeichnen</source>
        <translation>  any other key    draw the measurement diagram again</translation>
    </message>
    <message>
        <source>Hilfe: Messdiagramm</source>
        <translation>Help: measurement diagram</translation>
    </message>
    <message>
        <source>Die eigenen Messungen der Klasse: jeder gemessene Ort des Mondes weniger der angepassten</source>
        <translation>The class&apos;s own measurements: each measured place of the Moon less the fitted</translation>
    </message>
    <message>
        <source>geozentrischen Bewegung (der Mond vom Erdmittelpunkt aus, nach der Theorie des Programms</source>
        <translation>geocentric motion (the Moon seen from the Earth&apos;s centre, by the program&apos;s theory</translation>
    </message>
    <message>
        <source>mit angepasstem Versatz und Drift). Übrig bleibt die Parallaxe: der Beobachter sieht den</source>
        <translation>with a fitted offset and drift). What remains is the parallax: the observer sees the</translation>
    </message>
    <message>
        <source>Mond zum Horizont hin verschoben, und mit der Drehung der Erde biegt sich die Bahn.</source>
        <translation>Moon shifted towards the horizon, and as the Earth turns the path bends.</translation>
    </message>
    <message>
        <source>Ein Ort: die Horizontalparallaxe pi wird so angepasst, dass die Kurve (blau) am besten</source>
        <translation>One site: the horizontal parallax pi is fitted so that the curve (blue) runs best</translation>
    </message>
    <message>
        <source>durch die Punkte läuft (kleinste Quadrate, mit der genauen topozentrischen Umrechnung);</source>
        <translation>through the points (least squares, with the exact topocentric transformation);</translation>
    </message>
    <message>
        <source>grau die Kurve der Theorie. Zwei Orte: aus der Verschiebung zwischen den beiden Orten</source>
        <translation>grey the theory&apos;s curve. Two sites: from the shift between the two places</translation>
    </message>
    <message>
        <source>je Paar (schwarz) und der Basislinie quer zur Sichtlinie. d = R / sin pi (R: 6378,14 km).</source>
        <translation>of each pair (black) and the baseline across the line of sight. d = R / sin pi (R: 6378.14 km).</translation>
    </message>
    <message>
        <source>Fehlerbalken: 1 sigma je Koordinate; unten die Residuen (gemessen minus angepasst).</source>
        <translation>Error bars: 1 sigma per coordinate; below, the residuals (measured minus fitted).</translation>
    </message>
    <message>
        <source>Zeile %1 der Messdatei</source>
        <translation>Line %1 of the measurement file</translation>
    </message>
    <message>
        <source>%1, %2 Uhr %3</source>
        <translation>%1, %2 %3</translation>
    </message>
    <message>
        <source>Ort %1</source>
        <translation>Site %1</translation>
    </message>
    <message>
        <source>gemessen: alpha = %1, delta = %2</source>
        <translation>measured: alpha = %1, delta = %2</translation>
    </message>
    <message>
        <source>Theorie:  alpha = %1, delta = %2</source>
        <translation>theory:   alpha = %1, delta = %2</translation>
    </message>
    <message>
        <source>Residuum (gemessen - angepasst): dalpha cos delta = %1&quot;, ddelta = %2&quot;</source>
        <translation>Residual (measured - fitted): dalpha cos delta = %1&quot;, ddelta = %2&quot;</translation>
    </message>
    <message>
        <source>  Bild auf, ←      zurück zum Messdiagramm</source>
        <translation>  Page Up, ←       back to the measurement diagram</translation>
    </message>
    <message>
        <source>  f                Foto: Auswertungsbild des Fotos unter dem Mauszeiger</source>
        <translation>  f                photo: the solve picture of the photo under the pointer</translation>
    </message>
    <message>
        <source>Foto: %1 (f zeigt das Auswertungsbild)</source>
        <translation>Photo: %1 (f shows the solve picture)</translation>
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
        <source>beobachtete Mondbewegung - mittlere Mondbewegung ab %1 Uhr, in %2 Stunden</source>
        <translation>observed Moon motion - mean Moon motion from %1, for %2 hours</translation>
    </message>
    <message>
        <source>beobachtete Mondbewegung - mittlere Mondbewegung ab %1 Uhr, in %2 Stunde</source>
        <translation>observed Moon motion - mean Moon motion from %1, for %2 hour</translation>
    </message>
    <message>
        <source>Mondbewegung ab %1 Uhr, in %2 Stunde, geogr. Breite: %3°</source>
        <translation>Moon motion from %1, for %2 hour, latitude: %3°</translation>
    </message>
    <message>
        <source>Mondbewegung ab %1 Uhr, in %2 Stunden, geogr. Breite: %3°</source>
        <translation>Moon motion from %1, for %2 hours, latitude: %3°</translation>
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
    <name>FinderChart</name>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Aufsuchkarte der Aufnahme am %1, Bildfeld %2 x %3</source>
        <translation>Finder chart of the exposure on %1, field %2 x %3</translation>
    </message>
    <message>
        <source>Ort A: Breite %1, Länge %2, Mondhöhe %3</source>
        <translation>Site A: latitude %1, longitude %2, Moon&apos;s altitude %3</translation>
    </message>
    <message>
        <source>Ort B: Breite %1, Länge %2, Mondhöhe %3; Verschiebung A - B %4</source>
        <translation>Site B: latitude %1, longitude %2, Moon&apos;s altitude %3; shift A - B %4</translation>
    </message>
    <message>
        <source>Norden oben, Osten links. Sterne bis %1 mag (Yale Bright Star Catalogue), die hellsten benannt; Rahmen: das Bildfeld um den Mond.</source>
        <translation>North up, east left. Stars to magnitude %1 (Yale Bright Star Catalogue), the brightest named; frame: the field around the Moon.</translation>
    </message>
    <message>
        <source>Für die Aufsuchkarte braucht die Parameterdatei die Zeilen &quot;Aufnahme:&quot; und &quot;Bildfeld:&quot; (oder &quot;Brennweite:&quot; und &quot;Sensor:&quot;).</source>
        <translation>The finder chart needs the lines &quot;exposure:&quot; and &quot;field:&quot; (or &quot;focal:&quot; and &quot;sensor:&quot;) in the parameter file.</translation>
    </message>
    <message>
        <source>Aufsuchkarte</source>
        <translation>Finder chart</translation>
    </message>
</context>
<context>
    <name>FitTable</name>
    <message>
        <source>moonparallax: --fit: die Ausgabe kann nicht geschrieben werden.</source>
        <translation>moonparallax: --fit: the output cannot be written.</translation>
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
        <source>--size gilt nur mit --track-image, --residual-image oder --parallax-image</source>
        <translation>--size applies only with --track-image, --residual-image or --parallax-image</translation>
    </message>
    <message>
        <source>moonparallax: kein Bildschirm (weder DISPLAY noch WAYLAND_DISPLAY gesetzt); ohne Bildschirm gehen --table, --track-image, --residual-image, --parallax-image und --worksheet</source>
        <translation>moonparallax: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); without a display, --table, --track-image, --residual-image, --parallax-image and --worksheet work</translation>
    </message>
    <message>
        <source>Findet in einem Foto (JPEG, PNG oder FITS) die Sterne (mit solve-field von astrometry.net) und den Mittelpunkt des Mondes und gibt seine Rektaszension und Deklination (J2000) als Zeilen &quot;# Name=Wert&quot; aus.</source>
        <translation>Finds the stars in a photo (JPEG, PNG or FITS; with solve-field of astrometry.net) and the centre of the Moon, and prints its right ascension and declination (J2000) as &quot;# name=value&quot; lines.</translation>
    </message>
    <message>
        <source>FOTO</source>
        <translation>PHOTO</translation>
    </message>
    <message>
        <source>Mit --solve: schreibt das Foto mit den erkannten Sternen, dem Mondrand und seinem Mittelpunkt als PNG.</source>
        <translation>With --solve: writes the photo with the stars found, the Moon&apos;s limb and its centre as PNG.</translation>
    </message>
    <message>
        <source>Mit --solve: der Bildmaßstab in Bogensekunden je Pixel (ungefähr; ohne ihn aus den EXIF-Daten oder blind gesucht).</source>
        <translation>With --solve: the image scale in arc seconds per pixel (roughly; without it taken from the EXIF data or searched blind).</translation>
    </message>
    <message>
        <source>BOGENSEKUNDEN</source>
        <translation>ARCSEC</translation>
    </message>
    <message>
        <source>--solve-image und --scale gelten nur mit --solve</source>
        <translation>--solve-image and --scale apply only with --solve</translation>
    </message>
    <message>
        <source>--solve schließt die anderen Ausgaben und eine Parameterdatei aus</source>
        <translation>--solve excludes the other outputs and a parameter file</translation>
    </message>
    <message>
        <source>--scale erwartet Bogensekunden je Pixel von 0.1 bis 1000, nicht &quot;</source>
        <translation>--scale expects arc seconds per pixel from 0.1 to 1000, not &quot;</translation>
    </message>
    <message>
        <source>leerer Name eines Fotos</source>
        <translation>empty name of a photo</translation>
    </message>
    <message>
        <source>Passt die Entfernung des Mondes an die Messungen der Messdatei an und gibt sie mit ihrem Fehler und die Messungen als Tabelle aus.</source>
        <translation>Fits the Moon&apos;s distance to the measurements of the measurement file and prints it with its error and the measurements as a table.</translation>
    </message>
    <message>
        <source>--fit nimmt nur die Messdatei, keine Parameterdatei und keine Bildausgabe</source>
        <translation>--fit takes only the measurement file, no parameter file and no image output</translation>
    </message>
    <message>
        <source>leerer Name der Messdatei</source>
        <translation>empty name of the measurement file</translation>
    </message>
    <message>
        <source>Handbuch: %1</source>
        <translation>Manual: %1</translation>
    </message>
    <message>
        <source>Liest eigene Messungen des Mondes (Messdatei), passt die Entfernung an und beginnt mit dem Messdiagramm; mit --worksheet kommen Messdiagramm und Messwerte ins Arbeitsblatt.</source>
        <translation>Reads your own measurements of the Moon (a measurement file), fits the distance and opens on the measurement diagram; with --worksheet the measurement diagram and the measurements go into the worksheet.</translation>
    </message>
    <message>
        <source>Schreibt das Messdiagramm der Messdatei (--measurements oder als Argument) als Bild (BMP, PNG, SVG oder PDF nach der Endung).</source>
        <translation>Writes the measurement diagram of the measurement file (--measurements or the argument) as an image (BMP, PNG, SVG or PDF by the extension).</translation>
    </message>
    <message>
        <source>die Messdatei gilt mit dem Fenster, --measurement-image und --worksheet</source>
        <translation>the measurement file goes with the window, --measurement-image and --worksheet</translation>
    </message>
    <message>
        <source>genau eine Messdatei erwartet</source>
        <translation>exactly one measurement file expected</translation>
    </message>
    <message>
        <source>--measurements schließt eine Parameterdatei aus</source>
        <translation>--measurements excludes a parameter file</translation>
    </message>
    <message>
        <source>--size gilt nur mit --track-image, --residual-image, --parallax-image oder --measurement-image</source>
        <translation>--size goes only with --track-image, --residual-image, --parallax-image or --measurement-image</translation>
    </message>
    <message>
        <source>Schreibt das Arbeitsblatt des Laufs als PDF: die drei Diagramme, die stündliche Tabelle, ein Beobachtungsprotokoll, Aufgaben und Lösungen (ohne Parameterdatei der Lauf, den das Programm vorschlägt).</source>
        <translation>Writes the worksheet of the run as a PDF: the three diagrams, the hourly table, an observation log, exercises and answers (without a parameter file the run the program proposes).</translation>
    </message>
    <message>
        <source>Zeichnet die Diagramme für einen Projektor: Linien und Punkte doppelt so dick, die Tagfarbe dunkler, die Texte größer (1,5-mal ab 1280x720).</source>
        <translation>Draws the diagrams for a projector: lines and dots twice as thick, the daytime colour darker, the texts larger (1.5 times from 1280x720).</translation>
    </message>
</context>
<context>
    <name>Measurement</name>
    <message>
        <source>Die Rektaszension %1 hat keine Einheit: Stunden und Grad sind nicht zu unterscheiden (16h34m12.3s, 16:34:12.3 oder 16.5701h; 248.551° oder 248.551d).</source>
        <translation>The right ascension %1 has no unit: hours and degrees cannot be told apart (16h34m12.3s, 16:34:12.3 or 16.5701h; 248.551° or 248.551d).</translation>
    </message>
    <message>
        <source>%1 ist keine Rektaszension (16h34m12.3s, 16:34:12.3, 16.5701h, 248.551° oder 248.551d).</source>
        <translation>%1 is not a right ascension (16h34m12.3s, 16:34:12.3, 16.5701h, 248.551° or 248.551d).</translation>
    </message>
    <message>
        <source>Die Rektaszension %1 liegt nicht unter 24 Stunden (360°).</source>
        <translation>The right ascension %1 is not below 24 hours (360°).</translation>
    </message>
    <message>
        <source>%1 ist keine Deklination (-26°12&apos;05&quot;, -26:12:05 oder -26.2014°).</source>
        <translation>%1 is not a declination (-26°12&apos;05&quot;, -26:12:05 or -26.2014°).</translation>
    </message>
    <message>
        <source>Die Deklination %1 liegt nicht zwischen -90° und 90°.</source>
        <translation>The declination %1 is not between -90° and 90°.</translation>
    </message>
    <message>
        <source>%1 ist kein Datum (2026-03-14 oder 14.3.2026).</source>
        <translation>%1 is not a date (2026-03-14 or 14.3.2026).</translation>
    </message>
    <message>
        <source>Das Datum %1 gibt es nicht.</source>
        <translation>The date %1 does not exist.</translation>
    </message>
    <message>
        <source>%1 ist keine Uhrzeit (HH:MM, HH:MM:SS oder HH:MM:SS.s).</source>
        <translation>%1 is not a time of day (HH:MM, HH:MM:SS or HH:MM:SS.s).</translation>
    </message>
    <message>
        <source>Die Uhrzeit %1 gibt es nicht.</source>
        <translation>The time of day %1 does not exist.</translation>
    </message>
    <message>
        <source>Ein Ort braucht Breite und Länge in Grad und wahlweise die Höhe in Metern (Ort: 52.52 13.40 34).</source>
        <translation>A site needs latitude and longitude in degrees and optionally the height in metres (Site: 52.52 13.40 34).</translation>
    </message>
    <message>
        <source>%1 ist keine Breite von -90° bis 90°.</source>
        <translation>%1 is not a latitude from -90° to 90°.</translation>
    </message>
    <message>
        <source>%1 ist keine Länge von -180° bis 180°.</source>
        <translation>%1 is not a longitude from -180° to 180°.</translation>
    </message>
    <message>
        <source>%1 ist keine Höhe in Metern (-10000 bis 10000).</source>
        <translation>%1 is not a height in metres (-10000 to 10000).</translation>
    </message>
    <message>
        <source>Ein Ort ohne Namen (&quot;Ort:&quot;) und benannte Orte (&quot;Ort A:&quot;) schließen einander aus.</source>
        <translation>A site without a name (&quot;Site:&quot;) and named sites (&quot;Site A:&quot;) exclude each other.</translation>
    </message>
    <message>
        <source>Der Ort %1 ist schon genannt.</source>
        <translation>The site %1 is named already.</translation>
    </message>
    <message>
        <source>%1 ist kein Messfehler: eine Zahl über 0 mit ihrer Einheit, etwa 10&quot; oder 0.2&apos;.</source>
        <translation>%1 is not a measurement error: a number above 0 with its unit, such as 10&quot; or 0.2&apos;.</translation>
    </message>
    <message>
        <source>%1 ist keine Angabe dieser Datei (Ort:, Zeitzone:, Aequinoktium:, Messfehler:).</source>
        <translation>%1 is not a key of this file (Site:, Zone:, Equinox:, Error:).</translation>
    </message>
    <message>
        <source>%1 ist schon angegeben.</source>
        <translation>%1 is given already.</translation>
    </message>
    <message>
        <source>%1 ist kein Äquinoktium (J2000 oder Datum).</source>
        <translation>%1 is not an equinox (J2000 or date).</translation>
    </message>
    <message>
        <source>Eine Messung besteht aus Datum, Uhrzeit, Rektaszension und Deklination und, bei mehreren Orten, dem Namen des Ortes; die Zeile hat %1 Werte.</source>
        <translation>A measurement consists of date, time, right ascension and declination and, with several sites, the name of the site; the line has %1 values.</translation>
    </message>
    <message>
        <source>%1: ein Dezimalkomma gilt nur, wenn Semikolons oder Tabulatoren die Werte trennen; sonst ist der Dezimalpunkt zu verwenden.</source>
        <translation>%1: a decimal comma counts only when semicolons or tabs separate the values; otherwise use the decimal point.</translation>
    </message>
    <message>
        <source>Die Zeile %1 ist weder eine Angabe (&quot;Ort: 52.52 13.40&quot;) noch eine Messung (Datum, Uhrzeit, Rektaszension, Deklination).</source>
        <translation>The line %1 is neither a key (&quot;Site: 52.52 13.40&quot;) nor a measurement (date, time, right ascension, declination).</translation>
    </message>
    <message>
        <source>Die Angabe des Ortes fehlt (&quot;Ort: BREITE LÄNGE [HÖHE]&quot;, bei zwei Orten &quot;Ort A: ...&quot; und &quot;Ort B: ...&quot;).</source>
        <translation>The site is missing (&quot;Site: LATITUDE LONGITUDE [HEIGHT]&quot;, with two sites &quot;Site A: ...&quot; and &quot;Site B: ...&quot;).</translation>
    </message>
    <message>
        <source>Der Name des Ortes fehlt; die Datei nennt die Orte %1.</source>
        <translation>The name of the site is missing; the file names the sites %1.</translation>
    </message>
    <message>
        <source>Der Ort %1 ist nicht genannt: die Datei nennt einen Ort ohne Namen.</source>
        <translation>The site %1 is not named: the file names one site without a name.</translation>
    </message>
    <message>
        <source>Der Ort %1 ist nicht genannt; die Datei nennt die Orte %2.</source>
        <translation>The site %1 is not named; the file names the sites %2.</translation>
    </message>
    <message>
        <source>Messdatei &quot;%1&quot;: %2</source>
        <translation>Measurement file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Messdatei &quot;%1&quot;, Zeile %2: %3</source>
        <translation>Measurement file &quot;%1&quot;, line %2: %3</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht gefunden.</source>
        <translation>The file was not found.</translation>
    </message>
    <message>
        <source>Das ist ein Verzeichnis, keine Datei.</source>
        <translation>This is a directory, not a file.</translation>
    </message>
    <message>
        <source>Das ist keine gewöhnliche Datei.</source>
        <translation>This is not a regular file.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden: %1.</source>
        <translation>The file cannot be read: %1.</translation>
    </message>
    <message>
        <source>Die Datei ist mit mehr als %1 KiB zu groß für eine Messdatei.</source>
        <translation>With more than %1 KiB the file is too large for a measurement file.</translation>
    </message>
    <message>
        <source>Zu dieser Zeit steht der Mond am Ort unter dem Horizont (Höhe %1°); die Messung kann nicht stimmen (Datum, Uhrzeit, Zeitzone und Ort prüfen).</source>
        <translation>At this time the Moon is below the site&apos;s horizon (altitude %1°); the measurement cannot be right (check date, time, zone and site).</translation>
    </message>
    <message>
        <source>Die Messungen sind zu wenige, um ihren Fehler aus der Streuung zu schätzen; &quot;Messfehler:&quot; (etwa Messfehler: 10&quot;) gibt ihn an.</source>
        <translation>The measurements are too few to estimate their error from their scatter; &quot;Error:&quot; (such as Error: 10&quot;) states it.</translation>
    </message>
    <message>
        <source>Von einem Ort aus braucht die Anpassung mindestens %1 Messungen über mindestens %2 Stunden; die Datei hat %3 über %4 Stunden.</source>
        <translation>From one site the fit needs at least %1 measurements over at least %2 hours; the file has %3 over %4 hours.</translation>
    </message>
    <message>
        <source>Die Messungen trennen die Parallaxe nicht von der Bewegung des Mondes; es fehlen Messungen über einen größeren Teil der Nacht.</source>
        <translation>The measurements do not separate the parallax from the Moon&apos;s motion; measurements over a larger part of the night are missing.</translation>
    </message>
    <message>
        <source>Die Orte liegen, vom Mond aus gesehen, nicht nebeneinander.</source>
        <translation>Seen from the Moon, the sites do not lie side by side.</translation>
    </message>
    <message>
        <source>Die Verschiebung zwischen den Orten ergibt keine Entfernung (Namen der Orte und Zeilen prüfen).</source>
        <translation>The shift between the sites gives no distance (check the names of the sites and the lines).</translation>
    </message>
    <message>
        <source>Die Anpassung der Bewegung an die Messungen gelingt nicht.</source>
        <translation>The motion cannot be fitted to the measurements.</translation>
    </message>
    <message>
        <source>Von zwei Orten aus braucht die Anpassung mindestens ein Paar von Messungen beider Orte, die höchstens %1 Sekunden auseinanderliegen; die Datei hat keines.</source>
        <translation>From two sites the fit needs at least one pair of measurements of both sites at most %1 seconds apart; the file has none.</translation>
    </message>
    <message>
        <source>%1 ist keine Uhrkorrektur in Sekunden (Kamerauhr minus richtige Zeit, etwa +12.5).</source>
        <translation>%1 is no clock correction in seconds (camera clock minus true time, such as +12.5).</translation>
    </message>
    <message>
        <source>%1 ist kein Bildmaßstab in Bogensekunden je Pixel (0.1 bis 1000).</source>
        <translation>%1 is no image scale in arc seconds per pixel (0.1 to 1000).</translation>
    </message>
</context>
<context>
    <name>MeasurementDiagram</name>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Messung von zwei Orten: gemessene Orte weniger der angepassten geozentrischen Bewegung, Verschiebung je Paar</source>
        <translation>Measured from two sites: measured places less the fitted geocentric motion, the shift of each pair</translation>
    </message>
    <message>
        <source>Messung: gemessene Orte weniger der angepassten geozentrischen Bewegung</source>
        <translation>Measured: measured places less the fitted geocentric motion</translation>
    </message>
    <message>
        <source>%1; %2 Messungen vom %3, %4 bis %5, %6 %7</source>
        <translation>%1; %2 measurements from %3, %4 to %5, %6 %7</translation>
    </message>
    <message>
        <source>Entfernung d = %1 ± %2 km (1 sigma), nach der Theorie %3 km; Horizontalparallaxe pi = %4° ± %5°</source>
        <translation>Distance d = %1 ± %2 km (1 sigma), by the theory %3 km; horizontal parallax pi = %4° ± %5°</translation>
    </message>
    <message>
        <source>aus der Streuung der Messungen</source>
        <translation>from the scatter of the measurements</translation>
    </message>
    <message>
        <source>aus dem Messfehler der Datei</source>
        <translation>from the file&apos;s measurement error</translation>
    </message>
    <message>
        <source>Residuen: rms %1&quot;; Fehlerbalken 1 sigma = %2&quot; (%3)</source>
        <translation>Residuals: rms %1&quot;; error bars 1 sigma = %2&quot; (%3)</translation>
    </message>
    <message>
        <source>dalpha cos delta in Grad</source>
        <translation>dalpha cos delta in deg</translation>
    </message>
    <message>
        <source>ddelta in Grad</source>
        <translation>ddelta in deg</translation>
    </message>
    <message>
        <source>Stunden nach %1 %2</source>
        <translation>hours after %1 %2</translation>
    </message>
    <message>
        <source>Residuum in &quot;</source>
        <translation>residual in &quot;</translation>
    </message>
    <message>
        <source>und </source>
        <translation>and </translation>
    </message>
    <message>
        <source>Punkte: Messungen mit Fehlerbalken (1 sigma); blau: Parallaxe der Anpassung; </source>
        <translation>Points: measurements with error bars (1 sigma); blue: the fit&apos;s parallax; </translation>
    </message>
    <message>
        <source>grau: der Theorie. </source>
        <translation>grey: the theory&apos;s. </translation>
    </message>
    <message>
        <source>Residuen: </source>
        <translation>Residuals: </translation>
    </message>
    <message>
        <source>alpha cos delta </source>
        <translation>alpha cos delta </translation>
    </message>
    <message>
        <source>delta</source>
        <translation>delta</translation>
    </message>
    <message>
        <source>Residuen je Ort: links alpha cos delta, rechts delta</source>
        <translation>Residuals per site: alpha cos delta left, delta right</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Ort %1</source>
        <translation>Site %1</translation>
    </message>
    <message>
        <source> mit Fehlerbalken (1 sigma) und Parallaxe der Anpassung, schwarz: Verschiebung je Paar, </source>
        <translation> with error bars (1 sigma) and the fit&apos;s parallax, black: the shift of each pair, </translation>
    </message>
    <message>
        <source>Osten</source>
        <translation>East</translation>
    </message>
</context>
<context>
    <name>OrtDialog</name>
    <message>
        <source>Ort des Beobachters</source>
        <translation>The observer&apos;s site</translation>
    </message>
    <message>
        <source>Geographische Länge in Grad (Ost positiv):</source>
        <translation>Longitude in degrees (east positive):</translation>
    </message>
    <message>
        <source>Zeitzone (Teil des Namens tippen):</source>
        <translation>Time zone (type part of its name):</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ParallaxDiagram</name>
    <message>
        <source>dalpha cos delta in Grad</source>
        <translation>dalpha cos delta in deg</translation>
    </message>
    <message>
        <source>Start </source>
        <translation>start </translation>
    </message>
    <message>
        <source>Parallaxe: topozentrische minus geozentrische Position ab %1 Uhr, in %2 Stunde</source>
        <translation>Parallax: topocentric minus geocentric place from %1, for %2 hour</translation>
    </message>
    <message>
        <source>Parallaxe: topozentrische minus geozentrische Position ab %1 Uhr, in %2 Stunden</source>
        <translation>Parallax: topocentric minus geocentric place from %1, for %2 hours</translation>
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
    <message>
        <source> Entfernung d = R / sin pi = %1 Erdradien = %2 km</source>
        <translation> distance d = R / sin pi = %1 Earth radii = %2 km</translation>
    </message>
    <message>
        <source> pi und d gelten für die Mitte des Laufs (%1 Uhr): der Wert jedes Punktes ist mit der Änderung der Entfernung nach der Theorie dorthin gebracht</source>
        <translation> pi and d hold for the middle of the run (%1): each sample&apos;s value is carried there by the change of distance in the theory</translation>
    </message>
</context>
<context>
    <name>ParallaxPlanning</name>
    <message>
        <source>Parallaxe von Ort B</source>
        <translation>Parallax of site B</translation>
    </message>
    <message>
        <source>Verschiebung A - B (wo beide den Mond sehen)</source>
        <translation>Shift A - B (where both see the Moon)</translation>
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
    <message>
        <source> hat %1 Fehler:</source>
        <translation> has %1 faults:</translation>
    </message>
    <message>
        <source>Minuten zweistellig: 20.30 ist halb neun</source>
        <translation>Two digits of minutes: 20.30 is half past eight</translation>
    </message>
    <message>
        <source>Uhrzeit mit Punkt schreiben (h.min): %1 statt %2.</source>
        <translation>Write the clock time with a point (h.min): %1 instead of %2.</translation>
    </message>
</context>
<context>
    <name>Photo</name>
    <message>
        <source>ist kein FITS-Bild mit zwei Achsen</source>
        <translation>is no FITS image with two axes</translation>
    </message>
    <message>
        <source>die FITS-Datei endet vor ihren Bilddaten</source>
        <translation>the FITS file ends before its image data</translation>
    </message>
    <message>
        <source>lässt sich nicht lesen</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>ist zu groß für ein Foto</source>
        <translation>is too large for a photo</translation>
    </message>
    <message>
        <source>ist kein FITS-Bild</source>
        <translation>is no FITS image</translation>
    </message>
    <message>
        <source>ist kein Bild (JPEG, PNG oder FITS)</source>
        <translation>is not an image (JPEG, PNG or FITS)</translation>
    </message>
    <message>
        <source>ist kein lesbares Bild (JPEG, PNG oder FITS)</source>
        <translation>is no readable image (JPEG, PNG or FITS)</translation>
    </message>
</context>
<context>
    <name>Planning</name>
    <message>
        <source>Ort B</source>
        <translation>site B</translation>
    </message>
    <message>
        <source>Aufnahme</source>
        <translation>exposure</translation>
    </message>
    <message>
        <source>Bildfeld</source>
        <translation>field</translation>
    </message>
    <message>
        <source>Brennweite</source>
        <translation>focal length</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>sensor</translation>
    </message>
    <message>
        <source>Sterne</source>
        <translation>stars</translation>
    </message>
    <message>
        <source>Parameterdatei &quot;%1&quot;, Zeile %2 (%3): </source>
        <translation>Parameter file &quot;%1&quot;, line %2 (%3): </translation>
    </message>
    <message>
        <source>erwartet werden Breite (-90 bis 90) und Länge (-180 bis 180) in Grad.</source>
        <translation>latitude (-90 to 90) and longitude (-180 to 180) in degrees are expected.</translation>
    </message>
    <message>
        <source>der Wert fehlt.</source>
        <translation>the value is missing.</translation>
    </message>
    <message>
        <source> ist kein Zeitpunkt der Form 2026-03-14 21:30.</source>
        <translation> is no instant of the form 2026-03-14 21:30.</translation>
    </message>
    <message>
        <source> ist kein Bildfeld der Form 4.5x3 (Grad, bis 90).</source>
        <translation> is no field of the form 4.5x3 (degrees, up to 90).</translation>
    </message>
    <message>
        <source> ist keine Brennweite von 1 bis 100000 mm.</source>
        <translation> is no focal length of 1 to 100000 mm.</translation>
    </message>
    <message>
        <source> ist keine Sensorgröße der Form 23.5x15.6 (mm).</source>
        <translation> is no sensor size of the form 23.5x15.6 (mm).</translation>
    </message>
    <message>
        <source> ist weder ja noch nein (yes oder no).</source>
        <translation> is neither yes nor no (ja or nein).</translation>
    </message>
    <message>
        <source>Parameterdatei &quot;%1&quot; kann nicht gelesen werden.</source>
        <translation>Parameter file &quot;%1&quot; cannot be read.</translation>
    </message>
</context>
<context>
    <name>PlanningPage</name>
    <message>
        <source>Planung: Beobachtungsfenster Stunde für Stunde (an jedem Ort Mond mindestens 20%1 hoch, Sonne mindestens 6%1 unter dem Horizont)</source>
        <translation>Planning: the observing window hour by hour (at every site the Moon at least 20%1 high, the Sun at least 6%1 below the horizon)</translation>
    </message>
    <message>
        <source>Ort A: Breite %1%3, Länge %2%3</source>
        <translation>Site A: latitude %1%3, longitude %2%3</translation>
    </message>
    <message>
        <source>; Ort B: Breite %1%3, Länge %2%3</source>
        <translation>; site B: latitude %1%3, longitude %2%3</translation>
    </message>
    <message>
        <source>Verschiebung: Winkel zwischen den Mondorten von A und B; 1 s Uhr: Fehler der Entfernung je Sekunde Unterschied der Uhren</source>
        <translation>Shift: the angle between the Moon&apos;s places from A and from B; 1 s clock: the distance&apos;s error per second between the clocks</translation>
    </message>
    <message>
        <source>Parallaxe: topozentrischer minus geozentrischer Mondort; 1 s Uhr: Fehler der Entfernung je Sekunde Fehler der Uhr</source>
        <translation>Parallax: the topocentric minus the geocentric place of the Moon; 1 s clock: the distance&apos;s error per second of clock error</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Mond A</source>
        <translation>Moon A</translation>
    </message>
    <message>
        <source>Sonne A</source>
        <translation>Sun A</translation>
    </message>
    <message>
        <source>Mond B</source>
        <translation>Moon B</translation>
    </message>
    <message>
        <source>Sonne B</source>
        <translation>Sun B</translation>
    </message>
    <message>
        <source>Verschiebung</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Parallaxe</source>
        <translation>Parallax</translation>
    </message>
    <message>
        <source>1 s Uhr</source>
        <translation>1 s clock</translation>
    </message>
    <message>
        <source>Sterne im Feld</source>
        <translation>Stars in the field</translation>
    </message>
    <message>
        <source>Im Lauf gibt es keine volle Stunde im Beobachtungsfenster.</source>
        <translation>The run has no full hour in the observing window.</translation>
    </message>
</context>
<context>
    <name>PlanningRun</name>
    <message>
        <source>Gibt die Sterne heller als 6,5 mag, die der Mond des Laufs auf 5 Grad passiert, als Tabelle aus.</source>
        <translation>Prints the stars brighter than magnitude 6.5 that the run&apos;s Moon passes within 5 degrees, as a table.</translation>
    </message>
    <message>
        <source>Gibt die Beobachtungsfenster des Laufs als Tabelle aus: Mond mindestens 20 Grad hoch, Sonne mindestens 6 Grad unter dem Horizont, an jedem Ort.</source>
        <translation>Prints the run&apos;s observing windows as a table: the Moon at least 20 degrees high, the Sun at least 6 degrees below the horizon, at every site.</translation>
    </message>
    <message>
        <source>Schreibt die Aufsuchkarte der Aufnahme (Aufnahme: und Bildfeld: der Parameterdatei) als Bild (BMP, PNG, SVG oder PDF nach der Endung).</source>
        <translation>Writes the finder chart of the exposure (exposure: and field: of the parameter file) as an image (BMP, PNG, SVG or PDF by the extension).</translation>
    </message>
    <message>
        <source>Zeichnet keine Sterne ins Bahndiagramm.</source>
        <translation>Draws no stars in the track diagram.</translation>
    </message>
    <message>
        <source>--stars, --window und --chart-image schließen einander und die anderen Ausgaben aus</source>
        <translation>--stars, --window and --chart-image exclude each other and the other outputs</translation>
    </message>
    <message>
        <source>--size gilt mit --stars und --window nicht, nur mit den Bildern</source>
        <translation>--size does not apply with --stars and --window, only with the images</translation>
    </message>
</context>
<context>
    <name>PlateSolve</name>
    <message>
        <source>die Lösung von solve-field ist unlesbar</source>
        <translation>the solution of solve-field cannot be read</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Gespeichert: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Angehalten: eine Taste setzt fort</source>
        <translation>Paused: any key goes on</translation>
    </message>
    <message>
        <source>Warten ein: jede Taste zeichnet das nächste Diagramm</source>
        <translation>Waiting on: each key draws the next diagram</translation>
    </message>
    <message>
        <source>Warten aus: das Diagramm wird laufend neu gezeichnet (e: ein)</source>
        <translation>Waiting off: the diagram is drawn again all the time (e: on)</translation>
    </message>
    <message>
        <source>Kein Foto unter dem Mauszeiger: f zeigt das Auswertungsbild eines Fotopunktes</source>
        <translation>No photo under the pointer: f shows the solve picture of a photo&apos;s point</translation>
    </message>
    <message>
        <source>Foto wird ausgewertet: %1</source>
        <translation>Solving photo: %1</translation>
    </message>
    <message>
        <source>Auswertungsbild von %1: jede Taste zeigt wieder das Messdiagramm</source>
        <translation>Solve picture of %1: any key shows the measurement diagram again</translation>
    </message>
    <message>
        <source>Foto %1 von %2 wird ausgewertet: %3</source>
        <translation>Solving photo %1 of %2: %3</translation>
    </message>
</context>
<context>
    <name>SiteSettings</name>
    <message>
        <source>Die Länge &quot;%1&quot; ist keine Zahl von -180 bis 180 Grad (Ost positiv, Dezimalpunkt verwenden).</source>
        <translation>The longitude &quot;%1&quot; is no number from -180 to 180 degrees (east positive, use a decimal point).</translation>
    </message>
    <message>
        <source>Der Ort konnte nicht in den Einstellungen gespeichert werden (%1); er gilt nur bis zum Ende des Programms.</source>
        <translation>The site could not be kept in the settings (%1); it holds only until the program ends.</translation>
    </message>
</context>
<context>
    <name>SolvePhoto</name>
    <message>
        <source>kein Mond im Foto (keine helle Fläche von mindestens 8 Pixeln Radius)</source>
        <translation>no Moon in the photo (no bright area of at least 8 pixels radius)</translation>
    </message>
    <message>
        <source>der Rand des Mondes ergibt keinen Kreis (unscharf, verwackelt oder kein Mond?)</source>
        <translation>the edge of the Moon gives no circle (out of focus, shaken, or no Moon?)</translation>
    </message>
    <message>
        <source>solve-field fand in %1 s keine Lösung</source>
        <translation>solve-field found no solution in %1 s</translation>
    </message>
    <message>
        <source>solve-field lief nicht durch</source>
        <translation>solve-field did not finish</translation>
    </message>
    <message>
        <source>kein temporäres Verzeichnis für solve-field</source>
        <translation>no temporary directory for solve-field</translation>
    </message>
    <message>
        <source>die Kopie für solve-field ließ sich nicht schreiben</source>
        <translation>the copy for solve-field could not be written</translation>
    </message>
    <message>
        <source>lässt sich nicht lesen</source>
        <translation>cannot be read</translation>
    </message>
    <message>
        <source>das Bild ließ sich nicht schreiben</source>
        <translation>the picture could not be written</translation>
    </message>
    <message>
        <source>der Mond ist vom Bildrand angeschnitten; sein Mittelpunkt lässt sich so nicht sicher bestimmen</source>
        <translation>the Moon is cut by the edge of the frame; its centre cannot be found reliably so</translation>
    </message>
    <message>
        <source>solve-field fehlt; bitte die Debian-Pakete astrometry.net und astrometry-data-tycho2-10-19 installieren</source>
        <translation>solve-field is missing; please install the Debian packages astrometry.net and astrometry-data-tycho2-10-19</translation>
    </message>
    <message>
        <source>die Indexdateien von astrometry.net fehlen; bitte das Debian-Paket astrometry-data-tycho2-10-19 installieren</source>
        <translation>the index files of astrometry.net are missing; please install the Debian package astrometry-data-tycho2-10-19</translation>
    </message>
    <message>
        <source>kein Sternmuster gefunden (zu wenige oder unscharfe Sterne, oder ein falscher Bildmaßstab)</source>
        <translation>no star pattern found (too few or blurred stars, or a wrong image scale)</translation>
    </message>
    <message>
        <source>Fotos geben J2000-Orte; die Datei misst im Äquinoktium des Datums.</source>
        <translation>Photos give J2000 places; the file measures in the equinox of the date.</translation>
    </message>
    <message>
        <source>moonparallax: Foto %1 von %2: %3</source>
        <translation>moonparallax: photo %1 of %2: %3</translation>
    </message>
    <message>
        <source>%1 enthält keine Aufnahmezeit (EXIF DateTimeOriginal).</source>
        <translation>%1 holds no time of exposure (EXIF DateTimeOriginal).</translation>
    </message>
    <message>
        <source>kein temporäres Verzeichnis für das Auswertungsbild</source>
        <translation>no temporary directory for the solve picture</translation>
    </message>
</context>
<context>
    <name>SolvePicture</name>
    <message>
        <source>%1: gelb die erkannten Sterne, blau der angepasste Mondrand mit Mittelpunkt, grün und rot die verwendeten und verworfenen Randpunkte</source>
        <translation>%1: yellow the matched stars, blue the fitted limb and its centre, green and red the edge points kept and left out</translation>
    </message>
</context>
<context>
    <name>StarCatalogue</name>
    <message>
        <source>Die Sterntabelle &quot;%1&quot; ist beschädigt.</source>
        <translation>The star table &quot;%1&quot; is damaged.</translation>
    </message>
    <message>
        <source>Die Sterntabelle &quot;%1&quot; kann nicht gelesen werden.</source>
        <translation>The star table &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>Die Sterntabelle %1 wurde weder neben dem Programm noch in %2 gefunden.</source>
        <translation>The star table %1 was found neither beside the program nor in %2.</translation>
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
    <name>TrackPlanning</name>
    <message>
        <source>Beobachtungsfenster: Mond mindestens 20%1 hoch, Sonne mindestens 6%1 unter dem Horizont, an jedem Ort</source>
        <translation>Observing window: the Moon at least 20%1 high, the Sun at least 6%1 below the horizon, at every site</translation>
    </message>
    <message>
        <source>Ort B (%1%2, %3%2): topozentrisch von B, Basislinie %4 km</source>
        <translation>Site B (%1%2, %3%2): topocentric from B, baseline %4 km</translation>
    </message>
    <message>
        <source>Mitte des Laufs: senkrecht zur Sichtlinie %1 km, Verschiebung A - B %2&quot;</source>
        <translation>Middle of the run: perpendicular to the line of sight %1 km, shift A - B %2&quot;</translation>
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
    <message>
        <source>das Verzeichnis %1 gibt es nicht</source>
        <translation>the directory %1 does not exist</translation>
    </message>
    <message>
        <source>%1 ist kein Verzeichnis</source>
        <translation>%1 is no directory</translation>
    </message>
    <message>
        <source>in das Verzeichnis %1 darf nicht geschrieben werden</source>
        <translation>the directory %1 may not be written to</translation>
    </message>
    <message>
        <source>das aktuelle Verzeichnis gibt es nicht mehr: </source>
        <translation>the current directory no longer exists: </translation>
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
        <source>MEZ</source>
        <translation>CET</translation>
    </message>
    <message>
        <source>Mondbahn und tägliche Parallaxe: %1, ab %2, %3 Uhr %4, %5 Stunde</source>
        <translation>The Moon&apos;s track and the daily parallax: %1, from %2, %3 %4, %5 hour</translation>
    </message>
    <message>
        <source>Mondbahn und tägliche Parallaxe: %1, ab %2, %3 Uhr %4, %5 Stunden</source>
        <translation>The Moon&apos;s track and the daily parallax: %1, from %2, %3 %4, %5 hours</translation>
    </message>
    <message>
        <source>%1.%2.%3</source>
        <extracomment>The date of a row of the hourly table, ten characters: %1 day, %2 month (two digits each), %3 year (&quot;05.03.2015&quot;; English in ISO 8601, &quot;2015-03-05&quot;).</extracomment>
        <translation>%3-%2-%1</translation>
    </message>
    <message>
        <source>Beobachtungsprotokoll: die Entfernung des Mondes selbst messen</source>
        <translation>Observation log: measuring the Moon&apos;s distance yourselves</translation>
    </message>
    <message>
        <source>Je Foto eine Zeile: Datum und Uhrzeit auf die Sekunde, Rektaszension und Deklination der Mondmitte</source>
        <translation>One line per photo: date and time to the second, right ascension and declination of the Moon&apos;s centre</translation>
    </message>
    <message>
        <source>(J2000, aus einer Sternkarte oder einem Plate-Solver).</source>
        <translation>(J2000, from a star chart or a plate solver).</translation>
    </message>
    <message>
        <source>Ort: ______________  geogr. Breite: ________°  geogr. Länge: ________°  Höhe: ______ m  Zeitzone: ________</source>
        <translation>Site: ______________  latitude: ________°  longitude: ________°  height: ______ m  time zone: ________</translation>
    </message>
    <message>
        <source>Ort B (zweiter Ort): ______________  geogr. Breite: ________°  geogr. Länge: ________°  Höhe: ______ m</source>
        <translation>Site B (second site): ______________  latitude: ________°  longitude: ________°  height: ______ m</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Rektaszension</source>
        <translation>Right ascension</translation>
    </message>
    <message>
        <source>Deklination</source>
        <translation>Declination</translation>
    </message>
    <message>
        <source>Ort</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Bemerkungen</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Messung der Mondentfernung: %1</source>
        <translation>Measuring the Moon&apos;s distance: %1</translation>
    </message>
    <message>
        <source>Methode: zwei Orte zu gleichen Zeiten, %1 Messungen, %2 Paare</source>
        <translation>Method: two sites at the same instants, %1 measurements, %2 pairs</translation>
    </message>
    <message>
        <source>Methode: ein Ort über eine Nacht, %1 Messungen</source>
        <translation>Method: one site over a night, %1 measurements</translation>
    </message>
    <message>
        <source>Horizontalparallaxe pi = %1° ± %2° (1 sigma)</source>
        <translation>Horizontal parallax pi = %1° ± %2° (1 sigma)</translation>
    </message>
    <message>
        <source>Entfernung d = R / sin pi = %1 ± %2 km (1 sigma); nach der Theorie des Programms %3 km</source>
        <translation>Distance d = R / sin pi = %1 ± %2 km (1 sigma); by the program&apos;s theory %3 km</translation>
    </message>
    <message>
        <source>rms der Residuen %1&quot; je Koordinate; 1 sigma einer Messung %2&quot; (%3)</source>
        <translation>rms of the residuals %1&quot; per coordinate; 1 sigma of one measurement %2&quot; (%3)</translation>
    </message>
    <message>
        <source>aus der Streuung</source>
        <translation>from the scatter</translation>
    </message>
    <message>
        <source>aus dem Messfehler der Datei</source>
        <translation>from the file&apos;s measurement error</translation>
    </message>
    <message>
        <source>Zeile  Datum       Zeit   Ort    alpha gem.  delta gem.  alpha Theorie  delta Theorie  Res. alpha  Res. delta</source>
        <translation>Line   Date        Time   Site   alpha meas. delta meas. alpha theory   delta theory   Res. alpha  Res. delta</translation>
    </message>
    <message>
        <source>                     %1           h           °             h              °           &quot;           &quot;</source>
        <translation>                     %1           h           °             h              °           &quot;           &quot;</translation>
    </message>
    <message>
        <source>Paar der Zeilen %1 und %2: Verschiebung %3&quot;, Basislinie quer zur Sichtlinie %4 km, Entfernung %5 km</source>
        <translation>Pair of lines %1 and %2: shift %3&quot;, baseline across the line of sight %4 km, distance %5 km</translation>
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
