<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de_DE">
<context>
    <name>Batch</name>
    <message>
        <source>Parameterdatei &quot;%1&quot;: Datum und Uhrzeit liegen außerhalb des Bereichs, den der Kalender rechnet (ab dem Jahr -4712).</source>
        <translation>Parameter file &quot;%1&quot;: the date and time lie outside the range the calendar computes (from the year -4712 on).</translation>
    </message>
    <message>
        <source>Die Tabelle zu %1 konnte nicht vollständig ausgegeben werden: %2.</source>
        <translation>The table of %1 could not be written completely: %2.</translation>
    </message>
    <message>
        <source>Das Bild %1 hat keine der Endungen .bmp oder .png.</source>
        <translation>The image %1 has neither of the extensions .bmp and .png.</translation>
    </message>
    <message>
        <source>Die Bildgröße %1x%2 liegt nicht zwischen 1 und %3 Pixeln je Seite.</source>
        <translation>The image size %1x%2 is not between 1 and %3 pixels a side.</translation>
    </message>
    <message>
        <source>Für ein Bild von %1x%2 Pixeln reicht der Speicher nicht.</source>
        <translation>There is not enough memory for an image of %1x%2 pixels.</translation>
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
        <source>Mondbewegung ab %1.%2.%3, %4, Uhr, in %5 Stunden, geogr. Breite: %6°</source>
        <translation>Moon motion from %1.%2.%3, %4, for %5 hours, latitude: %6°</translation>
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
        <source>beobachtete Mondbewegung - mittlere Mondbewegung ab %1.%2.%3, %4 Uhr, in %5 Stunden</source>
        <translation>observed Moon motion - mean Moon motion from %1.%2.%3, %4, for %5 hours</translation>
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
        <translation> Parallax in R.A.  =</translation>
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
        <source>Schreibt das Bahndiagramm als Bild (BMP oder PNG nach der Endung).</source>
        <translation>Writes the track diagram as an image (BMP or PNG by the extension).</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Schreibt das Parallaxendiagramm als Bild (BMP oder PNG nach der Endung).</source>
        <translation>Writes the parallax diagram as an image (BMP or PNG by the extension).</translation>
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
        <translation>Time zone of the clock times: a name such as Europe/Berlin or America/New_York (with summer time) or a fixed offset from UT such as UTC+1 or UTC-03:30 (default MEZ, UT + 1 hour).</translation>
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
        <translation>Six values, one a line: latitude in degrees, day, month, year, clock time (MEZ, h.min), number of hours.</translation>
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
        <source>--size gilt nur mit --track-image oder --residual-image</source>
        <translation>--size applies only with --track-image or --residual-image</translation>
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
</context>
<context>
    <name>Parameter</name>
    <message>
        <source> Uhrzeit (Mez in h.min): </source>
        <translation> Clock time (MEZ in h.min): </translation>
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
        <source> endet vor Wert </source>
        <translation> ends before value </translation>
    </message>
    <message>
        <source>); der fehlende Wert gilt als 0 und</source>
        <translation>); the missing value counts as 0 and</translation>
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
        <source> bis </source>
        <translation> to </translation>
    </message>
    <message>
        <source> Stunden</source>
        <translation> hours</translation>
    </message>
    <message>
        <source>: Datum und Uhrzeit liegen außerhalb des Bereichs, den der Kalender rechnet (ab dem Jahr -4712).</source>
        <translation>: the date and time lie outside the range the calendar computes (from the year -4712 on).</translation>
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
        <translation> min. ang. speed :</translation>
    </message>
    <message>
        <source> max. Winkelgeschw:</source>
        <translation> max. ang. speed :</translation>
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
